#include "app/foundation/http.h"

#include "app/foundation/tis620.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

namespace kavolin {

namespace {

QByteArray bodyInUtf8(QNetworkReply &reply)
{
    static const QRegularExpression named("charset=\"?([\\w-]+)");
    const QString charset = named.match(reply.rawHeader("Content-Type").toLower()).captured(1);
    if (charset == "tis-620" || charset == "windows-874")
        return decodeTis620(reply.readAll()).toUtf8();
    const auto encoding = QStringConverter::encodingForName(qPrintable(charset));
    if (!encoding || encoding == QStringConverter::Utf8)
        return reply.readAll();
    return QString(QStringDecoder(*encoding)(reply.readAll())).toUtf8();
}

} // namespace

QNetworkAccessManager &network()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    }
    return *manager;
}

QCoro::Task<HttpReply> awaitReply(QNetworkReply *reply, std::chrono::milliseconds limit)
{
    QTimer::singleShot(limit, reply, &QNetworkReply::abort);
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    reply->deleteLater();

    if (reply->error() == QNetworkReply::OperationCanceledError)
        throw TimeoutError("หมดเวลารอคำตอบจาก " + reply->url().host());
    // Qt also counts a status of 400 or more as an error, but that is an answer.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0 || (reply->error() != QNetworkReply::NoError && status < 400))
        throw NetworkError("เชื่อมต่อ " + reply->url().host() + " ไม่ได้ (" + reply->errorString() + ")");
    co_return HttpReply{status, bodyInUtf8(*reply)};
}

} // namespace kavolin
