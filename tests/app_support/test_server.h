// The real kavolin_server, on a free loopback port, with one account. Its data starts as a copy of the account that
// ctest made once before the run (in TEST_ACCOUNT_DIR): under Wine each program started is slow. Outside ctest it
// makes its own.
#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace support {

class TestServer {
public:
    static constexpr const char *email = TEST_ACCOUNT_EMAIL;
    static constexpr const char *password = TEST_ACCOUNT_PASSWORD;
    static constexpr const char *userName = TEST_ACCOUNT_NAME;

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
