#include "app/foundation/api_client.h"

#include "app/foundation/background.h"
#include "app/foundation/build_settings.h"
#include "app/foundation/http.h"
#include "app/foundation/json.h"
#include "app/platform/paths.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QScopeGuard>

using namespace std::chrono_literals;

namespace kavolin {

namespace {

Json decodeBody(const HttpReply &reply)
{
    Json body = parseJson(reply.body);
    if (body.is_object())
        return body;
    return {{"code", "INVALID_RESPONSE"}, {"message", QString("Server response error (%1)").arg(reply.status)}};
}

ApiError refusal(const HttpReply &reply, const QString &defaultCode, const QString &defaultMessage)
{
    const Json body = decodeBody(reply);
    return {reply.status, textForm(memberOf(body, "code"), defaultCode),
            textForm(memberOf(body, "message"), defaultMessage)};
}

bool isWellFormedUser(const Json &user)
{
    const auto isOptionalText = [&](const char *key) {
        return memberOf(user, key).is_null() || memberOf(user, key).is_string();
    };
    return memberOf(user, "id").is_number_integer() && isOptionalText("name") && isOptionalText("email") &&
           isOptionalText("company_name");
}

QHttpPart formPart(const QByteArray &disposition, const QString &text = {})
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; " + disposition);
    part.setBody(text.toUtf8());
    return part;
}

QHttpPart filePart(QFile *file)
{
    // Escaped as browsers do, so that a name cannot end its header.
    const QByteArray name =
        baseName(file->fileName()).toUtf8().replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    QHttpPart part = formPart("name=\"file\"; filename=\"" + name + '"');
    part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    part.setBodyDevice(file);
    return part;
}

/// The reply's status, or 0 when none came.
QCoro::Task<int> statusOf(QCoro::Task<HttpReply> sent)
{
    try {
        co_return (co_await sent).status;
    } catch (const NetworkError &) {
        co_return 0;
    }
}

} // namespace

QString serverBaseUrl(const QString &serverAddress)
{
    QString address = serverAddress.trimmed();
    while (address.endsWith('/'))
        address.chop(1);
    if (address.isEmpty())
        address = "http://127.0.0.1:8750";
    return address.endsWith("/api/v1", Qt::CaseInsensitive) ? address : address + "/api/v1";
}

QNetworkRequest ApiClient::request(const QString &path) const
{
    QNetworkRequest request(m_baseUrl + path);
    request.setRawHeader("Accept", "application/json");
    if (isLoggedIn())
        request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
    return request;
}

QCoro::Task<HttpReply> ApiClient::post(const QString &path, const QByteArray &json,
                                       std::chrono::milliseconds limit) const
{
    QNetworkRequest posted = request(path);
    posted.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    return awaitReply(network().post(posted, json), limit);
}

void ApiClient::checkResponse(const HttpReply &reply)
{
    if (reply.status != 401 && reply.status != 403)
        return;
    const ApiError error = refusal(reply, "SESSION_ERROR", "การเข้าสู่ระบบหมดอายุ กรุณาเข้าสู่ระบบใหม่อีกครั้ง");
    m_token.clear();
    if (onSessionExpired)
        onSessionExpired(error.message());
    throw ApiError(error);
}

QCoro::Task<std::optional<Json>> ApiClient::fetchVersionInfo()
{
    QNetworkRequest asked = request("/app/version");
    asked.setRawHeader("Authorization", {});
    try {
        const HttpReply reply = co_await awaitReply(network().get(asked), 15s);
        co_return reply.status == 200 ? std::optional(decodeBody(reply)) : std::nullopt;
    } catch (const NetworkError &) {
        co_return std::nullopt;
    }
}

QCoro::Task<UserAccount> ApiClient::login(QString email, QString password, std::chrono::milliseconds limit,
                                          QString device)
{
    const auto self = shared_from_this();
    Json request = {{"email", email.trimmed()}, {"password", password}};
    if (!device.isEmpty())
        request["device"] = device;
    const HttpReply reply = co_await post("/auth/login", dumpJson(request), limit);
    if (reply.status != 200)
        throw refusal(reply, "LOGIN_FAILED", "เข้าสู่ระบบไม่สำเร็จ");

    const Json body = decodeBody(reply);
    const Json &user = memberOf(body, "user");
    if (!memberOf(body, "token").is_string() || !isWellFormedUser(user))
        throw Error("คำตอบของเซิร์ฟเวอร์ไม่อยู่ในรูปแบบที่ถูกต้อง");
    m_token = textForm(memberOf(body, "token"));
    const Json &given = memberOf(body, "device");
    m_device = given.is_string() ? textForm(given) : device;
    co_return UserAccount{textForm(memberOf(user, "name")), textForm(memberOf(user, "email"))};
}

QCoro::Task<> ApiClient::logout()
{
    const auto self = shared_from_this();
    const auto dropToken = qScopeGuard([this] { m_token.clear(); });
    co_await post("/auth/logout", {}, 15s);
}

QCoro::Task<QByteArray> ApiClient::validateBills(QString moduleKey, QByteArray bills, Json options)
{
    const auto self = shared_from_this();
    const QByteArray head = R"({"options":)" + dumpJson(options) + R"(,"bills":)";
    const QByteArray body = co_await inBackground([head, bills]() -> QByteArray { return head + bills + '}'; });
    const HttpReply reply = co_await post("/modules/" + moduleKey + "/validate-sign", body, 5min);
    checkResponse(reply);
    if (reply.status < 200 || reply.status > 299)
        throw refusal(reply, "VALIDATION_FAILED", QString("Server response error (%1)").arg(reply.status));
    co_return reply.body;
}

QCoro::Task<> ApiClient::sendTelemetry(UsageEvent event)
{
    if (!isLoggedIn())
        co_return;
    Json body{{"app_version", appVersion()}, {"module", event.module},          {"action", event.action},
              {"row_count", event.rowCount}, {"duration_ms", event.durationMs}, {"ok", event.ok}};
    if (!event.errorCode.isEmpty())
        body["error_code"] = event.errorCode;
    body["is_network_path"] = event.isNetworkPath;
    co_await statusOf(post("/telemetry", dumpJson(body), 5s));
}

QCoro::Task<> ApiClient::uploadImportBackup(QString companyName, QString filePath, QString moduleKey, qint64 rowCount)
{
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    auto *file = new QFile(filePath, form.get());
    if (!isLoggedIn() || filePath.trimmed().isEmpty() || !file->open(QFile::ReadOnly))
        co_return;
    form->append(formPart("name=\"module\"", moduleKey));
    form->append(formPart("name=\"company_name\"", companyName));
    form->append(formPart("name=\"row_count\"", QString::number(rowCount)));
    form->append(formPart("name=\"app_version\"", appVersion()));
    form->append(filePart(file));

    QNetworkReply *reply = network().post(request("/import-backups"), form.get());
    form.release()->setParent(reply);
    co_await statusOf(awaitReply(reply, 15s));
}

QCoro::Task<bool> ApiClient::sendSupportTicket(QString companyName, QString errorCode, QString message,
                                               QString moduleKey)
{
    if (!isLoggedIn())
        co_return false;
    Json body{{"company_name", companyName}, {"app_version", appVersion()}, {"module", moduleKey}};
    if (!errorCode.isEmpty())
        body["error_code"] = errorCode;
    body["message"] = message;
    const int status = co_await statusOf(post("/support-tickets", dumpJson(body), 8s));
    co_return status == 200 || status == 201;
}

} // namespace kavolin
