#include "server/http/serve.h"

#include "server/http/api.h"

#include <httplib.h>

#include <charconv>
#include <future>
#include <iostream>

namespace server {

namespace {

using httplib::Request;
using httplib::Response;
using Routed = httplib::Server::HandlerResponse;

// A connection holds its thread for as long as it is open, and stopping waits for idle ones to time out.
constexpr std::size_t maxConnections = 128;
constexpr int idleSeconds = 2;
constexpr int stalledSeconds = 30;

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

std::unique_ptr<httplib::Server> makeServer(const ServeOptions &options)
{
    auto http = options.certificateFile.empty()
                    ? std::make_unique<httplib::Server>()
                    : std::make_unique<httplib::SSLServer>(options.certificateFile.c_str(), options.keyFile.c_str());
    if (!http->is_valid())
        throw std::runtime_error("cannot load the certificate and its key");
    http->new_task_queue = [] { return new httplib::ThreadPool(maxConnections); };
    http->set_keep_alive_timeout(idleSeconds).set_keep_alive_max_count(1000).set_tcp_nodelay(true);
    http->set_read_timeout(stalledSeconds).set_write_timeout(stalledSeconds);
    return http;
}

/// Every request goes to the Api before httplib reads its body.
void attach(httplib::Server &http, Api &api)
{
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
}

/// Gives the port.
int bind(httplib::Server &http, const Endpoint &endpoint)
{
    // httplib would let two servers share a port, and queues only five waiting connections.
    const auto listener = std::make_shared<socket_t>(INVALID_SOCKET);
    http.set_socket_options([listener](socket_t socket) {
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        *listener = socket;
    });

    const bool bracketed = endpoint.host.starts_with('[') && endpoint.host.ends_with(']');
    const std::string host = bracketed ? endpoint.host.substr(1, endpoint.host.size() - 2) : endpoint.host;
    const int port = endpoint.port == 0                       ? http.bind_to_any_port(host)
                     : http.bind_to_port(host, endpoint.port) ? endpoint.port
                                                              : -1;
    if (port < 0 || ::listen(*listener, SOMAXCONN) != 0)
        throw std::runtime_error("cannot listen on " + endpoint.host + ":" + std::to_string(endpoint.port));
    return port;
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

    const std::string scheme = options.certificateFile.empty() ? "http" : "https";
    const Endpoint endpoint = parseEndpoint(options.listen);
    Api api(store, options.publicUrl, scheme);
    const auto http = makeServer(options);
    attach(*http, api);
    const int port = bind(*http, endpoint);

    auto listening = std::async(std::launch::async, [&] {
        const bool stopped = http->listen_after_bind();
        ::kill(::getpid(), SIGTERM); // Wakes the waiting thread when listening has failed.
        return stopped;
    });
    // A stop before httplib is running would be lost.
    while (!http->is_running() && listening.wait_for(std::chrono::milliseconds(1)) == std::future_status::timeout) {
    }
    std::cout << "listening on " << scheme << "://" << endpoint.host << ':' << port << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    http->stop();
    if (!listening.get())
        throw std::runtime_error("cannot accept connections any more");
}

} // namespace server
