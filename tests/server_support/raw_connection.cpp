#include "tests/server_support/raw_connection.h"

#include "tests/server_support/running_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

namespace support {

namespace {

sockaddr_in addressOf(const std::string &host, int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1)
        throw std::runtime_error("not an IPv4 address: " + host);
    return address;
}

} // namespace

RawConnection::RawConnection(const RunningServer &server, const std::string &from)
    : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    const sockaddr_in local = addressOf(from, 0);
    const sockaddr_in remote = addressOf("127.0.0.1", server.port());
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0 ||
        ::connect(m_socket, reinterpret_cast<const sockaddr *>(&remote), sizeof remote) != 0)
        throw std::runtime_error("cannot connect from " + from);
}

RawConnection::~RawConnection()
{
    ::close(m_socket);
}

bool RawConnection::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

void RawConnection::stopSending()
{
    ::shutdown(m_socket, SHUT_WR);
}

std::string RawConnection::receive(std::chrono::milliseconds patience, std::size_t atMost)
{
    const auto end = std::chrono::steady_clock::now() + patience;
    std::string received;
    while (!m_closed && received.size() < atMost) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd waiting{.fd = m_socket, .events = POLLIN, .revents = 0};
        if (::poll(&waiting, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) <= 0)
            break;
        std::array<char, 16384> block;
        const auto count = ::recv(m_socket, block.data(), std::min(block.size(), atMost - received.size()), 0);
        if (count <= 0)
            m_closed = true;
        else
            received.append(block.data(), static_cast<std::size_t>(count));
    }
    return received;
}

} // namespace support
