// One client's connection, as httplib reads and writes it: its socket, its TLS, the bound on the head of each request
// and the deadlines by which a request must arrive and its answer be taken.
#pragma once

#include <httplib.h>

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <chrono>
#include <string>

namespace server {

using Clock = std::chrono::steady_clock;

inline constexpr std::size_t maxHeadBytes = 16 * 1024;
inline constexpr std::size_t maxHeadLines = 64;
inline constexpr Clock::duration headTime = std::chrono::seconds(10);

/// After this grace, a body or an answer must move at this rate on average: 64 MB take half an hour.
inline constexpr Clock::duration transferGrace = std::chrono::seconds(10);
inline constexpr std::uint64_t minimumBytesPerSecond = 32 * 1024;

enum class Head { Complete, TooLarge, Ended };

/// The numeric address and the port.
void nameOf(const sockaddr_storage &address, std::string &ip, int &port);

class Connection final : public httplib::Stream {
public:
    /// Takes the socket, which is non-blocking; `tls` is null for plain HTTP. A wait for the next request ends when
    /// `stopEvent` becomes readable.
    Connection(int socket, SSL_CTX *tls, std::string remoteAddress, int remotePort, int stopEvent);
    ~Connection() override;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    /// Within the first request's time for its head.
    bool handshake();

    /// Waits at most `idle` for the next request, and the time for a head once it begins; the first request's head
    /// has that time from the connection's start. The head is then read again through the Stream.
    Head readHead(Clock::duration idle);

    /// Once an answer has said so.
    bool closing() const { return m_closing; }

    /// An answer of the server's own, outside httplib.
    void sendAll(std::string_view bytes);

    /// Reads what the client still sends for at most `linger` before closing: a connection that is closed with bytes
    /// unread is reset, and a client that sends its whole body before it reads would lose the answer (as Qt's does on
    /// Windows, which drops what a reset connection had received).
    void hangUp(Clock::duration linger);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *ptr, size_t size) override;
    ssize_t write(const char *ptr, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override { return m_socket; }

private:
    Clock::time_point deadline() const;
    bool wait(short events, bool stoppable = false, Clock::time_point until = Clock::time_point::max()) const;
    bool tlsDone(int result, bool stoppable = false);
    ssize_t receive(char *into, std::size_t size);
    void startTransfer();

    int m_socket;
    SSL *m_tls = nullptr;
    std::string m_remoteAddress;
    int m_remotePort;
    int m_stopEvent;

    std::string m_buffer; ///< Read ahead of httplib: the head, and whatever came behind it.
    std::size_t m_offset = 0;
    bool m_first = true;
    bool m_writing = false;
    bool m_closing = false;
    Clock::time_point m_start;
    std::uint64_t m_transferred = 0;
    bool m_perByte = false;
};

} // namespace server
