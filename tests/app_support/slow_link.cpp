/*
 * Passes bytes between each client and a server connection of its own. A Line holds how much the
 * client may still send: forward() uses it up, and the first answer lifts the limit.
 */
#include "tests/app_support/slow_link.h"

#include <QTcpSocket>
#include <QUrl>

namespace support {

namespace {

// What the line does not take stays with the client, whose sending then waits.
constexpr qint64 heldBack = 16 * 1024;

} // namespace

SlowLink::SlowLink(const QString &address) : m_port(static_cast<quint16>(QUrl(address).port()))
{
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
        while (QTcpSocket *client = m_server.nextPendingConnection())
            carry(client);
    });
}

void SlowLink::stall(qint64 bytes)
{
    // Kept for connections still to come; the loop limits the open ones.
    m_stall = bytes;
    for (auto &[client, line] : m_lines) {
        line.left = bytes;
        client->setReadBufferSize(heldBack);
    }
}

void SlowLink::carry(QTcpSocket *client)
{
    // A child of the client's socket, so both are deleted together.
    auto *server = new QTcpSocket(client);
    m_lines[client] = {server, m_stall.value_or(std::numeric_limits<qint64>::max())};
    if (m_stall)
        client->setReadBufferSize(heldBack);
    server->connectToHost(QHostAddress::LocalHost, m_port);
    // Sends on what the client wrote before the server connection was up.
    QObject::connect(server, &QTcpSocket::connected, [this, client] { forward(client); });
    QObject::connect(client, &QTcpSocket::readyRead, [this, client] { forward(client); });
    QObject::connect(server, &QTcpSocket::readyRead, [this, client] { answer(client); });
    QObject::connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
    QObject::connect(client, &QTcpSocket::disconnected, [this, client] {
        m_lines.at(client).server->disconnectFromHost();
        m_lines.erase(client);
        client->deleteLater();
    });
}

void SlowLink::forward(QTcpSocket *client)
{
    Line &line = m_lines.at(client);
    if (line.server->state() != QAbstractSocket::ConnectedState)
        return;
    // With 10 left and 25 waiting, 10 go through and 15 stay; after that each read takes 0 bytes.
    const QByteArray bytes = client->read(std::min(line.left, client->bytesAvailable()));
    line.left -= bytes.size();
    line.server->write(bytes);
}

void SlowLink::answer(QTcpSocket *client)
{
    Line &line = m_lines.at(client);
    client->write(line.server->readAll());
    line.left = std::numeric_limits<qint64>::max();
    // Zero means no limit, so the socket takes in what the client was holding back.
    client->setReadBufferSize(0);
    // Bytes already waiting here may bring no new readyRead, so they are sent on now.
    forward(client);
}

} // namespace support
