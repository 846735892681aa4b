/*
 * Downloads an update package, checks its digest and starts the script that installs it.
 * downloadAndApplyUpdate() runs these steps strictly in order, and a failure in one throws, which
 * skips the rest and removes the package. The download is written to disk as it arrives and
 * reports its progress from there. Its result is the digest named in the reply, used when the
 * request brought none.
 */
#include "app/shell/update/update_download.h"

#include "app/foundation/background.h"
#include "app/foundation/http.h"
#include "app/foundation/save_file.h"

#include <QCoroSignal>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>

#include <algorithm>

namespace kavolin {

namespace {

/// The progress dialog cannot be dismissed, so a download that stands still must end by itself.
constexpr int stallLimitMs = 120'000;

UpdateProgress downloadProgress(qint64 received, qint64 length)
{
    // A missing length header reads as 0, so no share can be worked out and the bar rests at a
    // fixed place.
    if (length < 1)
        return {0.4, "กำลังดาวน์โหลดอัปเดต..."};
    const double share = std::clamp(double(received) / double(length), 0.0, 1.0);
    // The download fills the bar from 0.05 to 0.80, below the 0.85 of the check that follows. At
    // 30 of 120 MB the share is 0.25, which gives 0.2375 and the text "25%".
    return {0.05 + 0.75 * share, "กำลังดาวน์โหลดอัปเดต... " + QString::number(qRound(share * 100)) + "%"};
}

/// As the build asks of the server's own address: encrypted, unless it stays on this machine.
bool travelsSafely(const QUrl &address)
{
    const QString host = address.host();
    if (address.scheme() == "https")
        return !host.isEmpty();
    return address.scheme() == "http" && (host == "localhost" || QHostAddress(host).isLoopback());
}

bool sameOrigin(const QUrl &one, const QUrl &other)
{
    const auto port = [](const QUrl &address) { return address.port(address.scheme() == "https" ? 443 : 80); };
    return one.scheme() == other.scheme() && one.host() == other.host() && port(one) == port(other);
}

/// 0 until the server has answered.
int statusOf(const QNetworkReply &reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void checkReply(const QNetworkReply &reply)
{
    // The status is looked at first, because Qt also reports an HTTP failure such as 401 as a
    // network error, and the advice to log in again would be lost. Status 0, or a 200 that broke
    // off midway, is caught by the last test.
    const int status = statusOf(reply);
    if (status == 401 || status == 403)
        throw Error("การเข้าสู่ระบบหมดอายุ กรุณาเข้าสู่ระบบใหม่ก่อนอัปเดต");
    if (status != 0 && status != 200)
        throw Error("ดาวน์โหลดไฟล์อัปเดตไม่สำเร็จ (HTTP " + QString::number(status) + ")");
    if (reply.error() != QNetworkReply::NoError)
        throw Error("ดาวน์โหลดไฟล์อัปเดตไม่สำเร็จ (" + reply.errorString() + ")");
}

/// Streams the package into the file, and gives the digest that the reply names.
QCoro::Task<QString> download(PackageRequest package, QString path, ReportProgress report)
{
    const QUrl address(package.packageUrl);
    if (!travelsSafely(address))
        throw Error("ที่อยู่ไฟล์อัปเดตไม่ปลอดภัย (ไม่ได้เข้ารหัสด้วย https) จึงไม่ดาวน์โหลด กรุณาดาวน์โหลดผ่านหน้าเว็บแทน");
    QFile file(path);
    const auto writeFailure = [&] { return Error("บันทึกไฟล์อัปเดตไม่ได้ (" + file.errorString() + ")"); };
    // Without a buffer, a full disk shows in the write that hits it and not in a later flush.
    if (!file.open(QFile::WriteOnly | QFile::Unbuffered))
        throw writeFailure();

    QNetworkRequest request{address};
    // A package kept elsewhere, on a mirror for instance, has no business with the user's login.
    if (sameOrigin(address, QUrl(package.serverUrl)))
        request.setRawHeader("Authorization", "Bearer " + package.token.toUtf8());
    request.setRawHeader("Accept", "application/zip, application/octet-stream");
    // Counts the time without any data, not the whole transfer, so a slow download that keeps
    // moving goes on.
    request.setTransferTimeout(stallLimitMs);

    QNetworkReply *reply = network().get(request);
    const auto release = qScopeGuard([reply] { reply->deleteLater(); });
    bool written = true;
    // With the file as context object, the connection ends when the file is destroyed, and the
    // handler cannot run on locals that are gone.
    QObject::connect(reply, &QNetworkReply::readyRead, &file, [&] {
        // Read before the status is tested, so the body of an error page is drained and never
        // reaches the package file.
        const QByteArray chunk = reply->readAll();
        if (statusOf(*reply) != 200)
            return;
        written = written && file.write(chunk) == chunk.size();
        // abort() emits finished() at once, which could resume the coroutine below while this
        // handler still uses its locals. Queued, it runs after the handler has returned.
        if (written)
            report(downloadProgress(file.pos(), reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()));
        else
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    co_await qCoro(reply, &QNetworkReply::finished);

    // Comes before checkReply(), which would report the abort after a failed write as a network
    // error.
    if (!written)
        throw writeFailure();
    checkReply(*reply);
    co_return QString::fromLatin1(reply->rawHeader("x-package-sha256"));
}

} // namespace

QCoro::Task<> downloadAndApplyUpdate(PackageRequest request, UpdateRun run, ReportProgress report)
{
    report({0.05, "กำลังเชื่อมต่อเซิร์ฟเวอร์อัปเดต..."});
    const QString package = run.package();
    // Set up before the download, so a partly written file is removed as well.
    auto discardPackage = qScopeGuard([&] { QFile::remove(package); });
    const QString namedByReply = co_await download(request, package, report);

    const QString given = request.expectedSha256.trimmed();
    // The digest in the request wins over the one in the reply. The comparison below is exact, so
    // blanks and capitals are evened out first.
    const QString expected = (given.isEmpty() ? namedByReply.trimmed() : given).toLower();
    if (expected.isEmpty())
        throw Error("เซิร์ฟเวอร์ไม่ได้ระบุค่า SHA-256 ของไฟล์อัปเดต จึงตรวจสอบความถูกต้องและติดตั้งไม่ได้");
    report({0.85, "กำลังตรวจสอบความถูกต้องของไฟล์ (SHA-256)..."});
    if (co_await inBackground(sha256OfFile, package) != expected)
        throw Error("ไฟล์อัปเดตไม่สมบูรณ์ (SHA-256 ไม่ตรงกัน) กรุณาลองอัปเดตใหม่อีกครั้ง");

    report({0.95, "กำลังเตรียมติดตั้งและเปิดโปรแกรมเวอร์ชันใหม่..."});
    startApplyScript(run);
    // From here the package belongs to the script, which deletes it after unpacking. Dismissed any
    // earlier, a failed start would leave the file behind.
    discardPackage.dismiss();
    report({1.0, "กำลังรีสตาร์ตโปรแกรมเพื่อติดตั้งอัปเดต..."});
}

} // namespace kavolin
