// A TCP connection to the running server that sends exactly the bytes that it is given, for clients that break the
// rules of HTTP.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace support {

class RunningServer;

class RawConnection {
public:
    /// From `from`, any address of 127.0.0.0/8, so that a test can be several clients; or, to a server that listens on
    /// [::], an IPv6 address of the test's own network (see own_network.h).
    explicit RawConnection(const RunningServer &server, const std::string &from = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    /// False once the server has closed or reset the connection.
    bool send(std::string_view bytes);
    /// Ends what it sends, as a client does whose body stops short; it can still receive.
    void stopSending();

    /// What arrives until the server closes the connection or `patience` has passed; 0 takes what is there. It stops
    /// reading once `atMost` bytes have come.
    std::string receive(std::chrono::milliseconds patience, std::size_t atMost = SIZE_MAX);

    /// Whether the server has closed the connection, as far as receive() has seen.
    bool closed() const { return m_closed; }

private:
    int m_socket = -1;
    bool m_closed = false;
};

} // namespace support
