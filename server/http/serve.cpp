#include "server/http/serve.h"

#include "server/http/api.h"
#include "server/http/connection.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <charconv>
#include <condition_variable>
#include <csignal>
#include <future>
#include <iostream>
#include <map>
#include <thread>

namespace server {

namespace {

using httplib::Request;
using httplib::Response;
using Routed = httplib::Server::HandlerResponse;

// Each connection has a thread of its own. One that cannot have one is refused at once, rather than queued behind
// the others, and one address may take no more than its share.
constexpr int maxConnections = 128;
constexpr int maxPerAddress = 32;
constexpr int maxRequestsPerConnection = 1000;
constexpr Clock::duration idleTime = std::chrono::seconds(2);
// As long as a body may take before it must move at a slow link's pace: an answer sent early is not lost to a reset
// while the client sends the rest, and a connection holds its thread no longer than a slow head could.
constexpr Clock::duration lingerTime = transferGrace;

struct Endpoint {
    std::string host;
    std::uint16_t port = 0;
};

Endpoint parseEndpoint(const std::string &text)
{
    const auto colon = text.rfind(':');
    Endpoint endpoint{.host = text.substr(0, colon)};
    const char *end = text.data() + text.size();
    if (colon == std::string::npos || colon == 0 ||
        std::from_chars(text.data() + colon + 1, end, endpoint.port) != std::from_chars_result{end, std::errc()})
        throw std::runtime_error("'" + text + "' is not of the form HOST:PORT");
    return endpoint;
}

using TlsContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

TlsContext makeTlsContext(const ServeOptions &options)
{
    TlsContext context(nullptr, SSL_CTX_free);
    if (options.certificateFile.empty())
        return context;
    context.reset(SSL_CTX_new(TLS_server_method()));
    if (!context || SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate_chain_file(context.get(), options.certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context.get(), options.keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context.get()) != 1)
        throw std::runtime_error("cannot load the certificate and its key");
    SSL_CTX_set_options(context.get(), SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    SSL_CTX_set_mode(context.get(), SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    return context;
}

/// httplib reads and answers the requests of connections that it has not accepted itself.
class Requests : public httplib::Server {
public:
    /// httplib stops writing an answer once it believes itself without a socket.
    void listensOn(int socket) { svr_sock_ = socket; }

    /// False when the connection must close.
    bool answer(Connection &connection, bool last)
    {
        bool closed = false;
        return process_request(connection, last, closed, [](Request &) {}) && !closed && !connection.closing();
    }
};

/// Every request goes to the Api before httplib reads its body, and before it says 100 Continue.
void attach(httplib::Server &http, Api &api)
{
    http.set_expect_100_continue_handler([&api](const Request &request, Response &response) {
        Call call(request, response, nullptr);
        return api.admits(call) ? 100 : response.status;
    });
    http.set_pre_routing_handler([&api](const Request &request, Response &response) {
        if (request.method == "POST")
            return Routed::Unhandled;
        Call call(request, response, nullptr);
        api.answer(call);
        return Routed::Handled;
    });
    http.Post(R"([\s\S]*)", [&api](const Request &request, Response &response, const httplib::ContentReader &reader) {
        Call call(request, response, &reader);
        api.answer(call);
    });
    // What httplib refuses by itself, such as a request line that is none.
    http.set_error_handler(httplib::Server::HandlerWithResponse([](const Request &request, Response &response) {
        if (response.has_header("Content-Type"))
            return Routed::Unhandled;
        Call call(request, response, nullptr);
        Api::refuse(call, refusal::badRequest);
        return Routed::Handled;
    }));
    http.set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(idleTime).count());
    http.set_keep_alive_max_count(maxRequestsPerConnection);
}

/// An answer that the server gives before httplib has a request.
std::string plainAnswer(const Refusal &refusal, const char *reason)
{
    const std::string body = Api::refusalBody(refusal);
    return "HTTP/1.1 " + std::to_string(refusal.status) + " " + reason +
           "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

/// The connections open, in all and from each address.
class Share {
public:
    bool admit(const std::string &address)
    {
        const std::scoped_lock lock(m_mutex);
        if (m_open >= maxConnections || m_byAddress[address] >= maxPerAddress)
            return false;
        ++m_open;
        ++m_byAddress[address];
        return true;
    }

    void release(const std::string &address)
    {
        const std::scoped_lock lock(m_mutex);
        if (--m_byAddress[address] == 0)
            m_byAddress.erase(address);
        if (--m_open == 0)
            m_none.notify_all();
    }

    void waitForNone()
    {
        std::unique_lock lock(m_mutex);
        m_none.wait(lock, [this] { return m_open == 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_none;
    int m_open = 0;
    std::map<std::string, int> m_byAddress;
};

struct Listener {
    int socket = -1;
    int port = 0;
};

Listener listenOn(const Endpoint &endpoint)
{
    const bool bracketed = endpoint.host.starts_with('[') && endpoint.host.ends_with(']');
    const std::string host = bracketed ? endpoint.host.substr(1, endpoint.host.size() - 2) : endpoint.host;
    const addrinfo hints{.ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo *found = nullptr;
    Listener listener;
    if (::getaddrinfo(host.c_str(), std::to_string(endpoint.port).c_str(), &hints, &found) == 0) {
        for (const addrinfo *address = found; address && listener.socket < 0; address = address->ai_next) {
            // Not SO_REUSEPORT, which would let two servers share the port.
            const int socket = ::socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const int on = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
            if (socket >= 0 && ::bind(socket, address->ai_addr, address->ai_addrlen) == 0 &&
                ::listen(socket, SOMAXCONN) == 0)
                listener.socket = socket;
            else if (socket >= 0)
                ::close(socket);
        }
        ::freeaddrinfo(found);
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    if (listener.socket < 0 || ::getsockname(listener.socket, reinterpret_cast<sockaddr *>(&bound), &length) != 0)
        throw std::runtime_error("cannot listen on " + endpoint.host + ":" + std::to_string(endpoint.port));
    listener.port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6 *>(&bound)->sin6_port
                                                      : reinterpret_cast<sockaddr_in *>(&bound)->sin_port);
    return listener;
}

struct Front {
    Requests http;
    SSL_CTX *tls;
    int stopEvent;
    std::atomic<bool> stopping = false;
    Share share;
};

void serveConnection(Front &front, int socket, const std::string &address, int port)
{
    Connection connection(socket, front.tls, address, port, front.stopEvent);
    auto linger = lingerTime;
    if (connection.handshake()) {
        for (int served = 0; served < maxRequestsPerConnection; ++served) {
            const Head head = connection.readHead(idleTime);
            if (head == Head::TooLarge) {
                static const std::string answer = plainAnswer(refusal::headTooLarge, "Request Header Fields Too Large");
                connection.sendAll(answer);
                linger = {}; // What follows is more of the same.
            }
            if (head != Head::Complete ||
                !front.http.answer(connection, served + 1 == maxRequestsPerConnection || front.stopping))
                break;
        }
    }
    connection.hangUp(linger);
}

/// Refuses without reading, but takes what the client has sent already, so that the refusal is not lost to a reset.
void refuseConnection(int socket, bool tls)
{
    static const std::string answer = plainAnswer(refusal::busy, "Service Unavailable");
    if (!tls)
        ::send(socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(socket, SHUT_WR);
    std::array<char, 16384> block;
    while (::recv(socket, block.data(), block.size(), MSG_DONTWAIT) > 0) {
    }
    ::close(socket);
}

void acceptConnections(Front &front, int listener)
{
    std::array<pollfd, 2> watched{
        {{.fd = listener, .events = POLLIN, .revents = 0}, {.fd = front.stopEvent, .events = POLLIN, .revents = 0}}};
    while (::poll(watched.data(), watched.size(), -1) >= 0 || errno == EINTR) {
        if (watched[1].revents)
            return;
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int socket =
            ::accept4(listener, reinterpret_cast<sockaddr *>(&peer), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        std::string address;
        int port = 0;
        nameOf(peer, address, port);
        if (!front.share.admit(address)) {
            refuseConnection(socket, front.tls);
            continue;
        }
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        try {
            std::thread([&front, socket, address, port] {
                serveConnection(front, socket, address, port);
                front.share.release(address);
            }).detach();
        } catch (const std::system_error &) {
            front.share.release(address);
            refuseConnection(socket, front.tls);
        }
    }
    throw std::runtime_error("cannot accept connections any more");
}

} // namespace

void serve(Store &store, const ServeOptions &options)
{
    // Blocked before any thread starts, so that only this one receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN); // TLS writes to a socket that the client has closed.

    const std::string scheme = options.certificateFile.empty() ? "http" : "https";
    const Endpoint endpoint = parseEndpoint(options.listen);
    Api api(store, options.publicUrl, scheme);
    const TlsContext tls = makeTlsContext(options);
    Front front{.tls = tls.get(), .stopEvent = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
    attach(front.http, api);
    const Listener listener = listenOn(endpoint);
    front.http.listensOn(listener.socket);
    std::cout << "listening on " << scheme << "://" << endpoint.host << ':' << listener.port << std::endl;

    auto accepting = std::async(std::launch::async, [&] {
        try {
            acceptConnections(front, listener.socket);
        } catch (...) {
            ::kill(::getpid(), SIGTERM); // Wakes the waiting thread.
            throw;
        }
    });
    int signal = 0;
    sigwait(&stopSignals, &signal);
    front.stopping = true;
    const std::uint64_t one = 1;
    static_cast<void>(::write(front.stopEvent, &one, sizeof one));
    accepting.wait();
    ::close(listener.socket);
    front.share.waitForNone();
    ::close(front.stopEvent);
    accepting.get();
}

} // namespace server
