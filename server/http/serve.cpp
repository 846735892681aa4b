#include "server/http/serve.h"

#include "server/http/api.h"
#include "server/http/front.h"

#include <malloc.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <future>
#include <iostream>

namespace server {

namespace {

using httplib::Request;
using httplib::Response;
using Routed = httplib::Server::HandlerResponse;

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
    // A connection that waits for a request keeps no buffers.
    SSL_CTX_set_mode(context.get(),
                     SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER | SSL_MODE_RELEASE_BUFFERS);
    return context;
}

/// The connection whose request this thread answers: httplib gives its handlers the request alone.
thread_local const Connection *answering = nullptr;

/// httplib reads and answers the requests of connections that it has not accepted itself.
class Requests : public httplib::Server {
public:
    /// httplib stops writing an answer once it believes itself without a socket.
    void listensOn(int socket) { svr_sock_ = socket; }

    /// False when the connection must close.
    bool answer(Connection &connection, bool last)
    {
        bool closed = false;
        answering = &connection;
        const bool answered = process_request(connection, last, closed, [](Request &) {});
        answering = nullptr;
        return answered && !closed && !connection.closing();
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
        Call call(request, response, &reader, answering);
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
            const int socket = ::socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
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
    // A block of a large body or answer is the system's own, and goes back to it when freed. Otherwise the allocator
    // learns from each one freed to keep the next in its heaps, where what a thread frees at the top stays.
    ::mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 1024 * 1024);

    const std::string scheme = options.certificateFile.empty() ? "http" : "https";
    const Endpoint endpoint = parseEndpoint(options.listen);
    Api api(store, options.publicUrl, scheme, TrustedProxies(options.trustedProxies));
    const TlsContext tls = makeTlsContext(options);
    Requests http;
    attach(http, api);
    const Listener listener = listenOn(endpoint);
    http.listensOn(listener.socket);
    const int stopEvent = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::cout << "listening on " << scheme << "://" << endpoint.host << ':' << listener.port << std::endl;

    auto front = std::async(std::launch::async, [&] {
        try {
            runFront(listener.socket, tls.get(), stopEvent,
                     [&http](Connection &connection, bool last) { return http.answer(connection, last); });
        } catch (...) {
            ::kill(::getpid(), SIGTERM); // Wakes the waiting thread.
            throw;
        }
    });
    int signal = 0;
    sigwait(&stopSignals, &signal);
    const std::uint64_t one = 1;
    static_cast<void>(::write(stopEvent, &one, sizeof one));
    front.wait();
    ::close(listener.socket);
    ::close(stopEvent);
    front.get();
}

} // namespace server
