/*
 * Finds, ages out and restores sets of table files kept in subfolders of the company's folder. A
 * folder's time comes from its name where possible, and both the sorting and the pruning rely on
 * it. A restore first copies the tables it is about to replace into a new safety folder, and only
 * then overwrites them.
 */
#include "app/company/restore/restore_points.h"

#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/platform/paths.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace kavolin {

namespace {

constexpr QLatin1String safetyPrefix("pre_restore_");
constexpr qint64 secondsKept = 14 * 24 * 60 * 60;

// QDir matches name filters without regard to case, so "ISINFO.DBF" is found as well.
QFileInfoList tableFilesIn(const QString &folder)
{
    return QDir(folder).entryInfoList({"*.dbf", "*.cdx"}, QDir::Files | QDir::Hidden, QDir::Name);
}

/// Links are not followed: pruning one would delete what lies outside the company.
QFileInfoList pointFolders(const QString &dataDir, QDir::Filters more = {})
{
    // Hidden folders come only on request: pruning asks for them, the listing does not.
    return QDir(restorePointsDir(dataDir)).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | more);
}

/// Takes the next free second, so that no earlier safety point is overwritten.
QString makeSafetyFolder(const QString &dataDir, QDateTime time)
{
    for (;; time = time.addSecs(1)) {
        QString folder = joinPath(restorePointsDir(dataDir), safetyPrefix + time.toString("yyyyMMddHHmmss"));
        // mkdir fails on a folder that exists, so it both tests and claims the name. If 10:00:00
        // is taken, the next round tries 10:00:01; any other failure throws below instead of
        // looping for ever.
        if (QDir().mkpath(restorePointsDir(dataDir)) && QDir().mkdir(folder))
            return folder;
        if (!QFileInfo::exists(folder))
            throw Error("สร้างโฟลเดอร์ " + folder + " ไม่ได้");
    }
}

QString saveSafetyPoint(const QString &dataDir, const QFileInfoList &files, const QDateTime &now)
{
    QString folder = makeSafetyFolder(dataDir, now);
    try {
        for (const QFileInfo &file : files) {
            // A table that only the restore point has is skipped, as there is no current file to
            // keep.
            if (const QString current = joinPath(dataDir, file.fileName()); QFileInfo(current).isFile())
                copyFile(current, joinPath(folder, file.fileName()));
        }
    } catch (const Error &) {
        QDir(folder).removeRecursively(); // Half a point would restore tables that do not belong together.
        throw;
    }
    return folder;
}

} // namespace

QString restorePointsDir(const QString &dataDir)
{
    return joinPath(dataDir, "mv_backup");
}

QDateTime restorePointTime(const QString &name, const QDateTime &lastModified)
{
    // Group 1 is the year, and groups 2 to 6 are month, day, hour, minute and second. The pattern
    // is anchored, so a name with any suffix does not match.
    static const QRegularExpression digits(
        QRegularExpression::anchoredPattern("(?:pre_restore_)?([0-9]{4})" + QString("([0-9]{2})").repeated(5)));
    const QRegularExpressionMatch match = digits.match(name);
    const auto part = [&](int index) { return match.captured(index).toInt(); };
    const qint64 seconds = (part(4) * 60 + part(5)) * 60 + part(6);
    // Values out of range roll over instead of failing: 20240231 becomes 2 March 2024, and hour 25
    // becomes 01:00 of the next day. Without a match each part is 0, and as Qt has no year 0 the
    // day is invalid, which selects `lastModified`.
    const QDate day = QDate(part(1), 1, 1).addMonths(part(2) - 1).addDays(part(3) - 1 + seconds / 86400);
    return day.isValid() ? QDateTime(day, QTime(0, 0).addSecs(seconds)) : lastModified;
}

QList<RestorePoint> listRestorePoints(const QString &dataDir)
{
    QList<RestorePoint> points;
    for (const QFileInfo &folder : pointFolders(dataDir)) {
        RestorePoint point{.name = folder.fileName(),
                           .path = QDir::toNativeSeparators(folder.filePath()),
                           .time = restorePointTime(folder.fileName(), folder.lastModified()),
                           .isPreRestore = folder.fileName().startsWith(safetyPrefix)};
        for (const QFileInfo &file : tableFilesIn(point.path)) {
            ++point.fileCount;
            point.totalBytes += file.size();
        }
        if (point.fileCount > 0 && point.time.isValid())
            points << point;
    }
    // The name settles equal times, so the order does not depend on how the folders were read.
    std::ranges::sort(points, std::greater(),
                      [](const RestorePoint &point) { return std::tie(point.time, point.name); });
    return points;
}

int pruneRestorePoints(const QString &dataDir, const QDateTime &now)
{
    int deleted = 0;
    for (const QFileInfo &folder : pointFolders(dataDir, QDir::Hidden)) {
        const QDateTime time = restorePointTime(folder.fileName(), folder.lastModified());
        // A point exactly 14 days old stays. One that could not be removed completely is not
        // counted.
        if (time.isValid() && time < now.addSecs(-secondsKept) && QDir(folder.filePath()).removeRecursively())
            ++deleted;
    }
    return deleted;
}

QString restoreFromPoint(const QString &dataDir, const RestorePoint &point, const QDateTime &now)
{
    if (!QFileInfo(point.path).isDir())
        throw Error("ไม่พบโฟลเดอร์ไฟล์สำรอง: " + point.path);
    const QFileInfoList files = tableFilesIn(point.path);
    if (files.isEmpty())
        throw Error("ไม่พบไฟล์ฐานข้อมูล (.DBF/.CDX) ในชุดสำรองนี้");

    // This must come before the first overwrite: if it throws, the company's tables are still
    // untouched.
    QString safety = saveSafetyPoint(dataDir, files, now);
    // The safety point outlives a failure in this loop, so tables replaced before it can be
    // brought back.
    for (const QFileInfo &file : files) {
        try {
            copyFile(file.filePath(), joinPath(dataDir, file.fileName()));
        } catch (const Error &error) {
            throw Error("ไม่สามารถเขียนทับไฟล์ " + file.fileName() +
                        " ได้ (กรุณาปิดโปรแกรม Express ของทุกเครื่องก่อนกู้คืน): " + error.message());
        }
    }
    return safety;
}

} // namespace kavolin
