// A loopback line to a server that can turn slow: of what a client then sends on a connection, it carries a few bytes
// and then nothing more, so that the client's own sending waits, until the server answers; from then on it carries
// everything at once again.
#pragma once

#include <QTcpServer>

#include <map>
#include <optional>

namespace support {

class SlowLink {
public:
    /// To the server at `address` ("http://127.0.0.1:PORT").
    explicit SlowLink(const QString &address);

    QString address() const { return QString("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    /// From now on, each connection carries `bytes` more of what its client sends, and then waits for an answer.
    void stall(qint64 bytes);

private:
    struct Line {
        QTcpSocket *server;
        qint64 left; ///< Of what the client sends, before the server answers.
    };

    void carry(QTcpSocket *client);
    void forward(QTcpSocket *client);
    void answer(QTcpSocket *client);

    quint16 m_port;
    std::optional<qint64> m_stall;
    std::map<QTcpSocket *, Line> m_lines;
    QTcpServer m_server; ///< Last, so that its connections go first.
};

} // namespace support
