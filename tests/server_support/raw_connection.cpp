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

/// An address of either family, and its length.
struct Address {
    // Has room for either family, and is zeroed so that the fields addressOf() does not set are 0.
    sockaddr_storage storage{};
    socklen_t length = 0;
};

Address addressOf(const std::string &host, int port)
{
    Address address;
    auto *v4 = reinterpret_cast<sockaddr_in *>(&address.storage);
    auto *v6 = reinterpret_cast<sockaddr_in6 *>(&address.storage);
    if (::inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
        address.length = sizeof *v4;
    } else if (::inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        address.length = sizeof *v6;
    } else {
        throw std::runtime_error("not an IP address: " + host);
    }
    return address;
}

} // namespace

RawConnection::RawConnection(const RunningServer &server, const std::string &from)
{
    // Port 0 leaves the choice of the source port to the system.
    const Address local = addressOf(from, 0);
    const bool v6 = local.storage.ss_family == AF_INET6;
    const Address remote = addressOf(v6 ? "::1" : "127.0.0.1", server.port());
    m_socket = ::socket(local.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    if (v6) // An address of the test's own network, which no interface has.
        ::setsockopt(m_socket, SOL_IP, IP_FREEBIND, &on, sizeof on);
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<const sockaddr *>(&local.storage), local.length) != 0 ||
        ::connect(m_socket, reinterpret_cast<const sockaddr *>(&remote.storage), remote.length) != 0)
        throw std::runtime_error("cannot connect from " + from);
}

RawConnection::~RawConnection()
{
    ::close(m_socket);
}

bool RawConnection::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes writing to a closed connection an error instead of a SIGPIPE. One
        // call may take fewer bytes than offered, hence the loop.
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
        // Computed anew on each pass, so that `patience` bounds the whole call and not each wait.
        // It is clamped to 0 below because poll() waits without limit on a negative timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd waiting{.fd = m_socket, .events = POLLIN, .revents = 0};
        if (::poll(&waiting, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) <= 0)
            break;
        std::array<char, 16384> block;
        // Asks for no more than is still wanted; further bytes stay in the socket for the next
        // call.
        const auto count = ::recv(m_socket, block.data(), std::min(block.size(), atMost - received.size()), 0);
        if (count <= 0)
            m_closed = true;
        else
            received.append(block.data(), static_cast<std::size_t>(count));
    }
    return received;
}

} // namespace support
