/*
 * Carries one client's bytes over a non-blocking socket, plain or through OpenSSL. readHead()
 * gathers them in m_buffer until scanHead() gives a verdict; read() then hands out that buffer
 * before it turns to the socket, and write() sends the answer. Both wait in poll() until a
 * deadline that moves on with m_transferred, and a change of direction, kept in m_writing, starts
 * that clock anew. awaitRequest() drops what has been read and prepares for the next head.
 */
#include "server/http/connection.h"

#include "server/http/client_group.h"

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
    // Zeroed, so that a family that inet_ntop() does not know gives an empty address.
    std::array<char, INET6_ADDRSTRLEN> text{};
    const bool v6 = address.ss_family == AF_INET6;
    const auto *v4Address = reinterpret_cast<const sockaddr_in *>(&address);
    const auto *v6Address = reinterpret_cast<const sockaddr_in6 *>(&address);
    ::inet_ntop(address.ss_family, v6 ? static_cast<const void *>(&v6Address->sin6_addr) : &v4Address->sin_addr,
                text.data(), text.size());
    ip = text.data();
    port = ntohs(v6 ? v6Address->sin6_port : v4Address->sin_port);
}

std::string clientOf(const sockaddr_storage &address)
{
    return groupsOf(address).front().name;
}

std::vector<ClientGroup> groupsOf(const sockaddr_storage &address)
{
    std::string ip;
    int port = 0;
    nameOf(address, ip, port);
    return groupsOf(ip);
}

// The deadline for the first head starts here, so the TLS handshake uses up part of the same ten
// seconds.
Connection::Connection(int socket, SSL_CTX *tls, std::string remoteAddress, int remotePort)
    : m_socket(socket),
      m_tls(tls ? SSL_new(tls) : nullptr),
      m_remoteAddress(std::move(remoteAddress)),
      m_remotePort(remotePort),
      m_headDeadline(Clock::now() + headTime)
{
    if (m_tls)
        SSL_set_fd(m_tls, m_socket);
}

Connection::~Connection()
{
    // SSL_free() leaves a descriptor given by SSL_set_fd() open, so the socket is closed
    // separately.
    if (m_tls)
        SSL_free(m_tls);
    ::close(m_socket);
}

Head Connection::readHead()
{
    m_wantsWrite = false;
    if (m_tls && SSL_is_init_finished(m_tls) != 1) {
        const int result = SSL_accept(m_tls);
        if (result != 1)
            return pausedOn(result);
    }
    for (;;) {
        // Scanning comes before receiving: a request left in the buffer by awaitRequest() may be
        // whole already, and its client may send nothing more.
        if (std::exchange(m_unscanned, false)) {
            const HeadScan scan = scanHead(m_buffer);
            switch (scan.verdict) {
            case HeadVerdict::Unfinished:
                break;
            case HeadVerdict::Complete:
                m_headSize = scan.size;
                m_writing = false;
                // The body's clock runs from here, so time spent waiting for a worker counts
                // towards it.
                startTransfer();
                return Head::Complete;
            case HeadVerdict::TooLarge:
                return Head::TooLarge;
            case HeadVerdict::Malformed:
                return Head::Malformed;
            }
        }
        std::array<char, 4096> block;
        const int count = m_tls ? SSL_read(m_tls, block.data(), block.size())
                                : static_cast<int>(::recv(m_socket, block.data(), block.size(), 0));
        if (count <= 0) {
            if (m_tls)
                return pausedOn(count);
            if (count < 0 && errno == EINTR)
                continue;
            return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? Head::Waiting : Head::Ended;
        }
        // The first byte of a further request ends the long idle wait and starts the time for a
        // head.
        if (std::exchange(m_idle, false))
            m_headDeadline = Clock::now() + headTime;
        const std::string_view arrived(block.data(), static_cast<std::size_t>(count));
        // Without a line end the verdict can change only by size, so a head that trickles in is
        // not scanned again for every few bytes.
        m_unscanned = arrived.find('\n') != std::string_view::npos || m_buffer.size() + arrived.size() >= maxHeadBytes;
        m_buffer += arrived;
    }
}

// Translates an OpenSSL call that did not succeed. Reading may need the socket to be writable
// first, which is noted for wantsWrite(); a close or a failure becomes Ended.
Head Connection::pausedOn(int tlsResult)
{
    switch (SSL_get_error(m_tls, tlsResult)) {
    case SSL_ERROR_WANT_WRITE:
        m_wantsWrite = true;
        return Head::Waiting;
    case SSL_ERROR_WANT_READ:
        return Head::Waiting;
    default:
        return Head::Ended;
    }
}

void Connection::awaitRequest(Clock::duration idle)
{
    // If 300 bytes were buffered and httplib took 200, the other 100 begin the next request, which
    // then has headTime and not `idle`. closing() must be asked before this, since the offsets it
    // compares are reset here.
    m_buffer.erase(0, m_offset);
    m_offset = 0;
    m_headSize = 0;
    m_unscanned = !m_buffer.empty();
    m_idle = m_buffer.empty();
    if (m_idle)
        m_buffer.shrink_to_fit(); // An idle connection costs what its socket and its TLS do.
    m_headDeadline = Clock::now() + (m_idle ? idle : headTime);
}

void Connection::sendAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
        const ssize_t sent = m_tls ? SSL_write(m_tls, bytes.data(), length)
                                   : ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        // A full socket ends the sending as a failure does, and the rest of the bytes is dropped.
        if (sent <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

void Connection::hangUp()
{
    // OpenSSL allows no SSL_shutdown() before the handshake is done.
    if (m_tls && SSL_is_init_finished(m_tls) == 1)
        SSL_shutdown(m_tls);
    ::shutdown(m_socket, SHUT_WR);
}

bool Connection::drain()
{
    std::array<char, 65536> block;
    for (;;) {
        // This bypasses TLS: the bytes are dropped, so they need no decrypting.
        const ssize_t count = ::recv(m_socket, block.data(), block.size(), MSG_DONTWAIT);
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return false;
        if (count < 0 && errno != EINTR)
            return true;
    }
}

bool Connection::is_readable() const
{
    // Bytes that OpenSSL has already decrypted do not show in poll(), so both buffers are asked
    // before the socket.
    return m_offset < m_buffer.size() || (m_tls && SSL_pending(m_tls) > 0) || wait(POLLIN);
}

bool Connection::is_writable() const
{
    return wait(POLLOUT);
}

ssize_t Connection::read(char *ptr, size_t size)
{
    // Bytes from the buffer are not added to m_transferred, so they do not extend the deadline.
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
    // A failure before the deadline is the client's or the network's, one after it means that the
    // pace was missed. The flag stays set once it is.
    m_fellBehind = m_fellBehind || (count < 0 && Clock::now() >= deadline()); // Waiting stops there, and only there.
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
        // A short count goes back as it is, and the caller must come again for the rest.
        const ssize_t sent = m_tls ? SSL_write(m_tls, ptr, length)
                                   : ::send(m_socket, ptr, static_cast<std::size_t>(length), MSG_NOSIGNAL);
        if (sent > 0) {
            m_transferred += static_cast<std::uint64_t>(sent);
            return sent;
        }
        // A retry passes the same pointer and length, as OpenSSL requires for a write that it
        // could not finish.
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
    // After 327,680 bytes the deadline is 10 + 10 = 20 seconds from the start. Multiplying first
    // keeps fractions: 16,384 bytes add half a second, not none.
    return m_start + transferGrace + std::chrono::nanoseconds(m_transferred * 1'000'000'000 / minimumBytesPerSecond);
}

/// False when the time is up.
bool Connection::wait(short events) const
{
    pollfd watched{.fd = m_socket, .events = events, .revents = 0};
    for (;;) {
        // Rounded up, so that 0.4 ms left becomes a wait of 1 ms rather than an early end; read()
        // relies on this to tell lateness from a failure.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline() - Clock::now()).count();
        if (left <= 0)
            return false;
        // The cap keeps the timeout within an int; when it runs out early, the loop works out the
        // time left again.
        const int ready = ::poll(&watched, 1, static_cast<int>(std::min<long>(left, 1'000'000)));
        if (ready < 0 && errno != EINTR)
            return false;
        // An error or a hang-up on the socket also counts as ready, and the caller's next call
        // then reports it.
        if (ready > 0)
            return true;
    }
}

/// Whether a TLS call has come to an end, well or badly; otherwise it has waited to try again.
bool Connection::tlsDone(int result)
{
    if (result > 0)
        return true;
    switch (SSL_get_error(m_tls, result)) {
    case SSL_ERROR_WANT_READ:
        // A wait that succeeds gives false, so the caller tries again; one that runs out of time
        // gives true, and the caller gives up.
        return !wait(POLLIN);
    case SSL_ERROR_WANT_WRITE:
        return !wait(POLLOUT);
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
            // This is the client's orderly TLS close, which must be told apart from a failure
            // before tlsDone() lumps the two together.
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

// Gives each direction its own grace and its own count, so a slow body takes no time from the
// answer.
void Connection::startTransfer()
{
    m_start = Clock::now();
    m_transferred = 0;
}

} // namespace server
