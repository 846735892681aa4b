/*
 * Waits for a network reply and turns it into a status and a UTF-8 body, or throws. awaitReply
 * sets the time limit, waits for the end and sorts failures from answers; only an answer has its
 * body read in pieces and then converted by the charset in its Content-Type. Requests made through
 * network() share one manager, which lives as long as the application object.
 */
#include "app/foundation/http.h"

#include "app/foundation/background.h"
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

/// An answer can have a hundred megabytes, which would stall the window if they were copied in one go.
QCoro::Task<QByteArray> readBody(QNetworkReply *reply)
{
    // The first piece is read here and the rest are appended through inBackground: a body of 2.5
    // MiB takes two rounds of the loop, for 1 MiB and then 0.5 MiB.
    constexpr qint64 pieceSize = 1 << 20;
    const auto joined = [](QByteArray head, const QByteArray &piece) { return std::move(head.append(piece)); };
    QByteArray body = reply->read(std::min(pieceSize, reply->bytesAvailable()));
    while (reply->bytesAvailable() > 0)
        body = co_await inBackground(joined, std::move(body), reply->read(pieceSize));
    co_return body;
}

QByteArray inUtf8(const QByteArray &body, const QByteArray &contentType)
{
    static const QRegularExpression named("charset=\"?([\\w-]+)");
    const QString charset = named.match(contentType.toLower()).captured(1);
    if (charset == "tis-620" || charset == "windows-874")
        return decodeTis620(body).toUtf8();
    const auto encoding = QStringConverter::encodingForName(qPrintable(charset));
    // A missing or unknown charset also ends here, with the bytes unchanged.
    if (!encoding || encoding == QStringConverter::Utf8)
        return body;
    return QString(QStringDecoder(*encoding)(body)).toUtf8();
}

/// Why no answer came, in the user's words.
QString faultOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return "เซิร์ฟเวอร์ไม่รับการเชื่อมต่อ อาจปิดปรับปรุงอยู่";
    case QNetworkReply::RemoteHostClosedError:
        return "เซิร์ฟเวอร์ตัดการเชื่อมต่อกลางคัน";
    case QNetworkReply::HostNotFoundError:
        return "ไม่พบเซิร์ฟเวอร์ กรุณาตรวจสอบอินเทอร์เน็ต";
    case QNetworkReply::TimeoutError:
        return "เซิร์ฟเวอร์ไม่ตอบในเวลาที่กำหนด";
    case QNetworkReply::SslHandshakeFailedError:
        return "ตรวจสอบใบรับรองความปลอดภัยของเซิร์ฟเวอร์ไม่ผ่าน";
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return "เครือข่ายของเครื่องนี้ขัดข้อง กรุณาตรวจสอบอินเทอร์เน็ต";
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return "เชื่อมต่อผ่านพร็อกซีของเครือข่ายไม่ได้";
    default:
        return "การเชื่อมต่อขัดข้อง";
    }
}

} // namespace

QNetworkAccessManager &network()
{
    // Turns null when the application object deletes its child, so a later call makes a new
    // manager instead of using a dead one.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    }
    return *manager;
}

QCoro::Task<HttpReply> awaitReply(QNetworkReply *reply, std::chrono::milliseconds limit)
{
    // With the reply as its context, the timer cannot fire once the reply is deleted.
    QTimer::singleShot(limit, reply, &QNetworkReply::abort);
    // A reply that has already finished will not emit the signal again, and waiting for it would
    // never end.
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    // Deletes the reply on every way out, throws included, but later, since this coroutine may be
    // running inside the reply's own signal.
    const QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> owner(reply);

    // Comes before the status check: an abort after the headers of a 500 would otherwise pass for
    // a whole answer.
    if (reply->error() == QNetworkReply::OperationCanceledError)
        throw TimeoutError("หมดเวลารอคำตอบจาก " + reply->url().host());
    // Qt also counts a status of 400 or more as an error, but that is an answer.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A 404 passes as an answer, while a 200 whose connection broke midway throws.
    if (status == 0 || (reply->error() != QNetworkReply::NoError && status < 400))
        throw NetworkError("เชื่อมต่อ " + reply->url().host() + " ไม่ได้ (" + faultOf(reply->error()) + ")");
    co_return HttpReply{status, inUtf8(co_await readBody(reply), reply->rawHeader("Content-Type"))};
}

} // namespace kavolin
