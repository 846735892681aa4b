/*
 * Sends one text message to a LINE user or group over HTTP. It trims the token and target, cuts
 * the text to the permitted length, posts it as JSON and turns a reply outside 200 to 299 into an
 * exception.
 */
#include "app/company/backup/line_push.h"

#include "app/foundation/http.h"
#include "app/foundation/json.h"

#include <QNetworkAccessManager>

namespace kavolin {

namespace {

/// LINE takes 5,000 UTF-16 units, and no half of an emoji.
QString cutToLimit(QString text)
{
    text.truncate(5000);
    // If an emoji takes units 5000 and 5001, truncating leaves its first half at the end. Dropping
    // that gives 4999 units of valid text.
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text;
}

} // namespace

QCoro::Task<> pushLineText(QString lineAddress, QString token, QString text, QString target)
{
    token = token.trimmed();
    target = target.trimmed();
    // Checked before the request is built, so incomplete settings cost no network call.
    if (token.isEmpty() || target.isEmpty())
        throw Error("กรุณากรอก Channel Access Token และ Target User/Group ID ของ LINE OA ให้ครบ");

    QNetworkRequest request(lineAddress + "/v2/bot/message/push");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    const Json message{{"type", "text"}, {"text", cutToLimit(text)}};
    const QByteArray body = dumpJson({{"to", target}, {"messages", Json::array({message})}});

    const HttpReply reply = co_await awaitReply(network().post(request, body), std::chrono::seconds(30));
    // The reply's body goes into the message to explain the refusal, with the token masked
    // wherever it occurs there.
    if (reply.status < 200 || reply.status > 299)
        throw Error(QString("LINE OA API ตอบกลับ HTTP %1: ").arg(reply.status) +
                    QString(reply.body).replace(token, "•••"));
}

} // namespace kavolin
