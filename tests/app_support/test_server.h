// The real kavolin_server, on a free loopback port, with one account.
#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace support {

class TestServer {
public:
    static constexpr const char *email = "somchai@example.com";
    static constexpr const char *password = "correct horse battery";
    static constexpr const char *userName = "สมชาย ใจดี";

    TestServer();
    ~TestServer();

    const QString &address() const { return m_address; }
    QString dataDir() const { return m_data.path(); }

    /// Runs a command such as {"ticket", "list"} on this server's data, and gives what it prints.
    QString command(const QStringList &arguments, const QByteArray &input = {}) const;

    void stop();

private:
    QTemporaryDir m_data;
    QProcess m_process;
    QString m_address;
};

} // namespace support
