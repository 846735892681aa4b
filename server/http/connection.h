// One client's connection: its socket and its TLS, its head read without waiting while no thread is given to it, and
// then, as httplib reads and writes it, the deadlines by which its body must arrive and its answer be taken.
#pragma once

#include "server/http/client_group.h"
#include "server/http/head.h"

#include <httplib.h>

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <chrono>
#include <string>

namespace server {

using Clock = std::chrono::steady_clock;

inline constexpr Clock::duration headTime = std::chrono::seconds(10);

/// After this grace, a body or an answer must move at this rate on average: 64 MB take half an hour.
inline constexpr Clock::duration transferGrace = std::chrono::seconds(10);
inline constexpr std::uint64_t minimumBytesPerSecond = 32 * 1024;

enum class Head { Waiting, Complete, TooLarge, Malformed, Ended };

/// The numeric address and the port.
void nameOf(const sockaddr_storage &address, std::string &ip, int &port);

/// Whom the address stands for when connections are shared out: an IPv4 address, or the /64 of an IPv6 one, which
/// a single host may have whole.
std::string clientOf(const sockaddr_storage &address);
/// The client first, and then the networks that hold it, as groupsOf() gives them.
std::vector<ClientGroup> groupsOf(const sockaddr_storage &address);

class Connection final : public httplib::Stream {
public:
    /// Takes the socket, which is non-blocking; `tls` is null for plain HTTP.
    Connection(int socket, SSL_CTX *tls, std::string remoteAddress, int remotePort);
    ~Connection() override;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    /// Goes on with the TLS handshake and reads what has come of the head, without waiting. When it is Waiting,
    /// wantsWrite() tells whether the socket must first become writable rather than readable.
    Head readHead();
    bool wantsWrite() const { return m_wantsWrite; }

    /// When the head must have come whole: the first one has `headTime` from the connection's start.
    Clock::time_point headDeadline() const { return m_headDeadline; }

    /// After an answer: the next request has `idle` for its first byte, then the time for a head. httplib reads the
    /// head again through the Stream.
    void awaitRequest(Clock::duration idle);

    /// Once an answer has said so, or when httplib has answered without reading the whole head, as it does when the
    /// request line is none: what follows is then no request of its own.
    bool closing() const { return m_closing || m_offset < m_headSize; }

    /// Whether a read of the body has failed because the body fell behind the pace that it must keep, rather than
    /// because the client broke off.
    bool fellBehind() const { return m_fellBehind; }

    /// A short answer of the server's own, outside httplib, sent without waiting.
    void sendAll(std::string_view bytes);

    /// Stops sending. What the client still sends is then read and dropped by drain(), for a while before closing:
    /// a connection that is closed with bytes unread is reset, and a client that sends its whole body before it reads
    /// would lose the answer (as Qt's does on Windows, which drops what a reset connection had received).
    void hangUp();
    /// Reads without waiting; false once the client has closed.
    bool drain();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *ptr, size_t size) override;
    ssize_t write(const char *ptr, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override { return m_socket; }

private:
    Head pausedOn(int tlsResult);
    Clock::time_point deadline() const;
    bool wait(short events) const;
    bool tlsDone(int result);
    ssize_t receive(char *into, std::size_t size);
    void startTransfer();

    int m_socket;
    SSL *m_tls = nullptr;
    std::string m_remoteAddress;
    int m_remotePort;

    std::string m_buffer; ///< Read ahead of httplib: the head, and whatever came behind it.
    std::size_t m_offset = 0;
    std::size_t m_headSize = 0;
    bool m_unscanned = false; ///< Whether bytes have come that may change what scanHead says.
    bool m_idle = false;      ///< Waiting for the first byte of a further request.
    bool m_wantsWrite = false;
    Clock::time_point m_headDeadline;
    bool m_writing = false;
    bool m_closing = false;
    bool m_fellBehind = false;
    Clock::time_point m_start;
    std::uint64_t m_transferred = 0;
};

} // namespace server
