// Listening: sockets, threads, TLS and the end of the process.
#pragma once

#include <string>
#include <vector>

namespace server {

class Store;

struct ServeOptions {
    std::string listen = "127.0.0.1:8750"; ///< Port 0 takes any free port.
    std::string publicUrl;
    std::string certificateFile; ///< Empty for plain HTTP.
    std::string keyFile;
    std::vector<std::string> trustedProxies; ///< Whose X-Forwarded-For is read.
};

/// Prints "listening on URL" once connections are accepted. After SIGTERM or SIGINT it finishes the requests under
/// way and returns.
void serve(Store &store, const ServeOptions &options);

} // namespace server
