#include "server/http/connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <utility>

namespace server {

void nameOf(const sockaddr_storage &address, std::string &ip, int &port)
{
    std::array<char, INET6_ADDRSTRLEN> text{};
    const bool v6 = address.ss_family == AF_INET6;
    const auto *v4Address = reinterpret_cast<const sockaddr_in *>(&address);
    const auto *v6Address = reinterpret_cast<const sockaddr_in6 *>(&address);
    ::inet_ntop(address.ss_family, v6 ? static_cast<const void *>(&v6Address->sin6_addr) : &v4Address->sin_addr,
                text.data(), text.size());
    ip = text.data();
    port = ntohs(v6 ? v6Address->sin6_port : v4Address->sin_port);
}

Connection::Connection(int socket, SSL_CTX *tls, std::string remoteAddress, int remotePort, int stopEvent)
    : m_socket(socket),
      m_tls(tls ? SSL_new(tls) : nullptr),
      m_remoteAddress(std::move(remoteAddress)),
      m_remotePort(remotePort),
      m_stopEvent(stopEvent),
      m_start(Clock::now() + headTime)
{
    if (m_tls)
        SSL_set_fd(m_tls, m_socket);
}

Connection::~Connection()
{
    if (m_tls)
        SSL_free(m_tls);
    ::close(m_socket);
}

bool Connection::handshake()
{
    while (m_tls) {
        if (tlsDone(SSL_accept(m_tls), true))
            return SSL_is_init_finished(m_tls) == 1;
    }
    return true;
}

Head Connection::readHead(Clock::duration idle)
{
    m_buffer.erase(0, m_offset);
    m_offset = 0;
    const bool first = std::exchange(m_first, false);
    if (!first) {
        m_perByte = false;
        m_start = Clock::now() + idle;
    }
    m_writing = false;
    if (m_buffer.empty() && (!m_tls || SSL_pending(m_tls) == 0) && !wait(POLLIN, true))
        return Head::Ended;
    if (!first)
        m_start = Clock::now() + headTime;

    // It ends with an empty line; httplib refuses one that ends with a bare LF.
    std::size_t lines = 0;
    for (std::size_t scanned = 0;;) {
        for (; scanned < m_buffer.size(); ++scanned) {
            if (m_buffer[scanned] != '\n')
                continue;
            if (++lines > maxHeadLines)
                return Head::TooLarge;
            const std::string_view before = std::string_view(m_buffer).substr(0, scanned);
            if (before.ends_with('\n') || before.ends_with("\n\r")) {
                startTransfer();
                return scanned < maxHeadBytes ? Head::Complete : Head::TooLarge;
            }
        }
        if (m_buffer.size() >= maxHeadBytes)
            return Head::TooLarge;
        std::array<char, 4096> block;
        const ssize_t count = receive(block.data(), block.size());
        if (count <= 0)
            return Head::Ended;
        m_buffer.append(block.data(), static_cast<std::size_t>(count));
    }
}

void Connection::sendAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t sent = write(bytes.data(), bytes.size());
        if (sent <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

void Connection::hangUp(Clock::duration linger)
{
    if (m_tls)
        SSL_shutdown(m_tls);
    ::shutdown(m_socket, SHUT_WR);
    const auto end = Clock::now() + linger;
    std::array<char, 65536> block;
    while (wait(POLLIN, false, end) && ::recv(m_socket, block.data(), block.size(), 0) > 0) {
    }
}

bool Connection::is_readable() const
{
    return m_offset < m_buffer.size() || (m_tls && SSL_pending(m_tls) > 0) || wait(POLLIN);
}

bool Connection::is_writable() const
{
    return wait(POLLOUT);
}

ssize_t Connection::read(char *ptr, size_t size)
{
    if (m_offset < m_buffer.size()) {
        const std::size_t count = std::min(size, m_buffer.size() - m_offset);
        std::copy_n(m_buffer.data() + m_offset, count, ptr);
        m_offset += count;
        return static_cast<ssize_t>(count);
    }
    if (m_writing) {
        m_writing = false;
        startTransfer();
    }
    const ssize_t count = receive(ptr, size);
    m_transferred += static_cast<std::uint64_t>(std::max<ssize_t>(count, 0));
    return count;
}

ssize_t Connection::write(const char *ptr, size_t size)
{
    if (!m_writing) {
        // httplib writes a head whole. Whatever its reason, a connection that it says is closing must close.
        m_writing = true;
        m_closing =
            m_closing || std::string_view(ptr, size).find("\r\nConnection: close\r\n") != std::string_view::npos;
        startTransfer();
    }
    const int length = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
    for (;;) {
        const ssize_t sent = m_tls ? SSL_write(m_tls, ptr, length)
                                   : ::send(m_socket, ptr, static_cast<std::size_t>(length), MSG_NOSIGNAL);
        if (sent > 0) {
            m_transferred += static_cast<std::uint64_t>(sent);
            return sent;
        }
        if (m_tls ? tlsDone(static_cast<int>(sent)) : (errno != EAGAIN && errno != EINTR) || !wait(POLLOUT))
            return -1;
    }
}

void Connection::get_remote_ip_and_port(std::string &ip, int &port) const
{
    ip = m_remoteAddress;
    port = m_remotePort;
}

void Connection::get_local_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length);
    nameOf(address, ip, port);
}

Clock::time_point Connection::deadline() const
{
    if (!m_perByte)
        return m_start;
    return m_start + transferGrace + std::chrono::nanoseconds(m_transferred * 1'000'000'000 / minimumBytesPerSecond);
}

/// False when the time is up, or when `stoppable` and the server is stopping.
bool Connection::wait(short events, bool stoppable, Clock::time_point until) const
{
    std::array<pollfd, 2> watched{
        {{.fd = m_socket, .events = events, .revents = 0}, {.fd = m_stopEvent, .events = POLLIN, .revents = 0}}};
    const auto end = std::min(until, deadline());
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            return false;
        const int ready = ::poll(watched.data(), stoppable ? 2 : 1, static_cast<int>(std::min<long>(left, 1'000'000)));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready > 0)
            return !(stoppable && watched[1].revents);
    }
}

/// Whether a TLS call has come to an end, well or badly; otherwise it has waited to try again.
bool Connection::tlsDone(int result, bool stoppable)
{
    if (result > 0)
        return true;
    switch (SSL_get_error(m_tls, result)) {
    case SSL_ERROR_WANT_READ:
        return !wait(POLLIN, stoppable);
    case SSL_ERROR_WANT_WRITE:
        return !wait(POLLOUT, stoppable);
    default:
        return true;
    }
}

/// 0 when the client has closed, -1 on a failure or when the time is up.
ssize_t Connection::receive(char *into, std::size_t size)
{
    const int length = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
    for (;;) {
        if (m_tls) {
            const int count = SSL_read(m_tls, into, length);
            if (count > 0)
                return count;
            if (SSL_get_error(m_tls, count) == SSL_ERROR_ZERO_RETURN)
                return 0;
            if (tlsDone(count))
                return -1;
        } else {
            const ssize_t count = ::recv(m_socket, into, static_cast<std::size_t>(length), 0);
            if (count >= 0)
                return count;
            if ((errno != EAGAIN && errno != EINTR) || !wait(POLLIN))
                return -1;
        }
    }
}

void Connection::startTransfer()
{
    m_perByte = true;
    m_start = Clock::now();
    m_transferred = 0;
}

} // namespace server
