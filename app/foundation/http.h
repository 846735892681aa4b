// Awaiting an HTTP request, for the Kavolin server and for LINE.
#pragma once

#include "app/foundation/error.h"

#include <QCoroTask>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

namespace kavolin {

/// No whole answer came.
class NetworkError : public Error {
public:
    using Error::Error;
};

class TimeoutError : public NetworkError {
public:
    using NetworkError::NetworkError;
};

struct HttpReply {
    int status = 0;
    QByteArray body; ///< In UTF-8, whichever charset the reply named.
};

/// The program's one manager. It follows no redirect to another host, which would take the bearer token along.
QNetworkAccessManager &network();

/// Waits for the whole answer, of any status, and deletes the reply. Throws NetworkError.
QCoro::Task<HttpReply> awaitReply(QNetworkReply *reply, std::chrono::milliseconds limit);

} // namespace kavolin
