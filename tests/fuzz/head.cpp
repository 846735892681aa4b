// The input is what a client sends. Wherever the server's front says that a head ends, httplib, reading the same
// bytes, ends it there too, and never reads further before it answers; and a head that httplib takes whole is one
// that the front has seen whole, or refused.
#include "server/http/head.h"

#include <httplib.h>

#include <cstdlib>

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

/// The input, and how far httplib had read it when it began to answer.
class Bytes final : public httplib::Stream {
public:
    explicit Bytes(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t readBeforeAnswer() const { return m_answeredAt; }
    std::size_t offset() const { return m_offset; }

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char *ptr, size_t size) override
    {
        const std::size_t count = std::min(size, m_bytes.size() - m_offset);
        std::copy_n(m_bytes.data() + m_offset, count, ptr);
        m_offset += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char *, size_t size) override
    {
        m_answeredAt = std::min(m_answeredAt, m_offset);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        ip = "127.0.0.1";
        port = 1;
    }
    void get_local_ip_and_port(std::string &ip, int &port) const override { get_remote_ip_and_port(ip, port); }
    socket_t socket() const override { return 0; }

private:
    std::string_view m_bytes;
    std::size_t m_offset = 0;
    std::size_t m_answeredAt = std::string_view::npos;
};

/// Records where httplib finds each head whole, and answers without reading a body.
class Parser : public httplib::Server {
public:
    Parser()
    {
        svr_sock_ = 0; // Otherwise httplib writes no answer.
        set_expect_100_continue_handler([](const httplib::Request &, httplib::Response &) { return 417; });
        set_pre_routing_handler([this](const httplib::Request &, httplib::Response &) {
            m_routedAt = m_bytes->offset();
            return HandlerResponse::Handled;
        });
    }

    /// Where httplib found the head whole, if it did; and how far it had read when it began to answer.
    std::pair<std::size_t, std::size_t> read(std::string_view input)
    {
        Bytes bytes(input);
        m_bytes = &bytes;
        m_routedAt = std::string_view::npos;
        bool closed = false;
        process_request(bytes, true, closed, [](httplib::Request &) {});
        return {m_routedAt, bytes.readBeforeAnswer()};
    }

private:
    Bytes *m_bytes = nullptr;
    std::size_t m_routedAt = std::string_view::npos;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char *data, std::size_t size)
{
    static Parser parser;
    const std::string_view input(data, size);
    const server::HeadScan scan = server::scanHead(input);
    const auto [routedAt, answeredAt] = parser.read(input);

    if (scan.verdict == server::HeadVerdict::Complete) {
        require(scan.size <= server::maxHeadBytes);
        require(answeredAt == std::string_view::npos || answeredAt <= scan.size);
        require(routedAt == std::string_view::npos || routedAt == scan.size);
    }
    if (routedAt != std::string_view::npos)
        require(scan.verdict != server::HeadVerdict::Unfinished);
    // What the front has not seen whole is not yet refused for its size, and what it refuses it has seen enough of.
    if (scan.verdict == server::HeadVerdict::Unfinished)
        require(input.size() < server::maxHeadBytes);
    return 0;
}
