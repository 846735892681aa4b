// The only client of the Kavolin server. One is made for each login attempt; its token is never written to disk.
#pragma once

#include "app/foundation/error.h"
#include "app/foundation/json_fwd.h"
#include "app/foundation/usage_event.h"

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkRequest;

namespace kavolin {

struct HttpReply;

/// An unsuccessful answer of the server.
class ApiError : public Error {
public:
    ApiError(int status, QString code, const QString &message) : Error(message), status(status), code(std::move(code))
    {
    }

    QString text() const override { return "[" + code + "] " + message(); }

    /// The server stopped waiting for a request that came too slowly: the link is at fault, not the server.
    bool isSlowLink() const { return status == 408; }

    int status;
    QString code;
};

struct UserAccount {
    QString name;
    QString email;
};

/// The address with "/api/v1" behind it, once.
QString serverBaseUrl(const QString &serverAddress);

/// Held by shared_ptr, so that a request in flight keeps its client alive.
class ApiClient : public std::enable_shared_from_this<ApiClient> {
public:
    explicit ApiClient(const QString &serverAddress) : m_baseUrl(serverBaseUrl(serverAddress)) {}

    const QString &baseUrl() const { return m_baseUrl; }
    const QString &token() const { return m_token; }
    /// What the server gave at login, for the next login from this computer: it lets the owner in while others guess.
    const QString &device() const { return m_device; }
    bool isLoggedIn() const { return !m_token.isEmpty(); }

    /// Called with the server's message when it refuses the token.
    std::function<void(const QString &message)> onSessionExpired;

    /// None on any failure.
    QCoro::Task<std::optional<Json>> fetchVersionInfo();

    /// Throws ApiError when the server refuses, NetworkError when it is not reached, Error for a malformed answer.
    /// `device` is what an earlier login gave, if any.
    QCoro::Task<UserAccount> login(QString email, QString password, std::chrono::milliseconds limit,
                                   QString device = {});

    /// Drops the token whatever happens, and passes a NetworkError on.
    QCoro::Task<> logout();

    /// `bills` and the answer are encoded JSON, which can be huge. An error answer throws ApiError; 401 and 403 also
    /// end the login.
    QCoro::Task<QByteArray> validateBills(QString moduleKey, QByteArray bills, Json options);

    /// These two swallow every failure.
    QCoro::Task<> sendTelemetry(UsageEvent event);
    QCoro::Task<> uploadImportBackup(QString companyName, QString filePath, QString moduleKey, qint64 rowCount);

    /// True when the server took the ticket.
    QCoro::Task<bool> sendSupportTicket(QString companyName, QString errorCode, QString message, QString moduleKey);

private:
    QNetworkRequest request(const QString &path) const;
    QCoro::Task<HttpReply> post(const QString &path, const QByteArray &json, std::chrono::milliseconds limit) const;
    void checkResponse(const HttpReply &reply);

    QString m_baseUrl;
    QString m_token;
    QString m_device;
};

} // namespace kavolin
