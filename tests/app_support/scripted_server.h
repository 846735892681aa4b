// A loopback HTTP server that answers as it is told: for LINE, and for replies that our own server never gives.
#pragma once

#include <QTcpServer>

#include <functional>
#include <optional>

namespace support {

class ScriptedServer {
public:
    struct Request {
        QByteArray head; ///< The request line and the headers.
        QByteArray body;
    };
    struct Reply {
        int status = 200;
        QByteArray body = "{}";
    };

    ScriptedServer();

    QString address() const { return QString("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    /// Gives the reply to each request; none leaves it unanswered. At first everything gets 200 and "{}".
    std::function<std::optional<Reply>(const Request &)> script = [](const Request &) { return Reply(); };
    void alwaysReply(int status, const QByteArray &body);

    QList<Request> requests;

private:
    void serve(QTcpSocket *socket);

    QTcpServer m_server;
};

} // namespace support
