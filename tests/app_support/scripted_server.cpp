/*
 * Collects what arrives on each connection until a request is whole, records it, and lets `script`
 * decide on the reply. Each reply closes its connection.
 */
#include "tests/app_support/scripted_server.h"

#include <QRegularExpression>
#include <QTcpSocket>

namespace support {

ScriptedServer::ScriptedServer()
{
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
        // One signal can stand for several waiting connections, so all of them are taken.
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { serve(socket); });
    });
}

void ScriptedServer::alwaysReply(int status, const QByteArray &body)
{
    script = [=](const Request &) { return Reply{status, body}; };
}

void ScriptedServer::serve(QTcpSocket *socket)
{
    static const QRegularExpression contentLength("content-length: *(\\d+)", QRegularExpression::CaseInsensitiveOption);
    // Peeks, so that an incomplete request stays in the socket and is looked at again, whole, at
    // the next readyRead.
    const QByteArray received = socket->peek(socket->bytesAvailable());
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    const Request request{received.left(headEnd), received.mid(headEnd + 4)};
    // Without a Content-Length the capture is empty and counts as 0, so the request ends at the
    // blank line.
    if (headEnd < 0 || request.body.size() < contentLength.match(request.head).captured(1).toInt())
        return;

    socket->readAll();
    // Recorded before the script runs, so a request left unanswered is listed too.
    requests << request;
    if (const auto reply = script(request)) {
        socket->write("HTTP/1.1 " + QByteArray::number(reply->status) + " Scripted\r\nConnection: close\r\n" +
                      "Content-Length: " + QByteArray::number(reply->body.size()) + "\r\n\r\n" + reply->body);
        socket->disconnectFromHost();
    }
}

} // namespace support
