// Every client's connections, held by one thread while they wait for a request: a worker thread takes a request
// only once its head has come whole, and gives the connection back after the answer.
#pragma once

#include "server/http/connection.h"

#include <functional>

namespace server {

inline constexpr int maxRequestsPerConnection = 1000;
inline constexpr Clock::duration idleTime = std::chrono::seconds(2); ///< Between one request and the next.

/// Answers a request on a worker; false when the connection must close. `last` when it may take no more.
using Answering = std::function<bool(Connection &connection, bool last)>;

/// Accepts on `listener` until `stopEvent` becomes readable, then finishes the requests under way and returns.
/// `tls` is null for plain HTTP.
void runFront(int listener, SSL_CTX *tls, int stopEvent, const Answering &answer);

} // namespace server
