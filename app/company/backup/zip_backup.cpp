/*
 * Packs the tables of each requested company into a stamped zip in the destination, then deletes
 * old zips of its own making. For each company the tables are copied to a staging folder, zipped
 * from there, and the staging folder is removed. A failure of one company is recorded and the loop
 * goes on, but its name is noted so that pruning spares its older zips. Naming and pruning depend
 * on each other: the pattern in pruneZips must keep matching the names that zipBackup builds.
 */
#include "app/company/backup/zip_backup.h"

#include "app/engine/engine_result.h"
#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/foundation/text_formats.h"
#include "app/platform/paths.h"
#include "app/platform/zip_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

#include <mutex>

namespace kavolin {

namespace {

// A run of unsafe characters becomes one underscore, so "My Co: 2024" gives "My_Co_2024". The
// fallback covers a path without a base name.
QString safeName(const QString &dataDir)
{
    static const QRegularExpression unsafe(R"([\\/:*?"<>|\s]+)", QRegularExpression::UseUnicodePropertiesOption);
    const QString name = baseName(dataDir).replace(unsafe, "_");
    return name.isEmpty() ? "ExpressData" : name;
}

/// The name of a company whose folder is called like another's.
QString distinctName(const QString &dataDir)
{
    // Cleaned and in lower case, so that D:/Data/ and d:/data give the same eight hex digits and
    // the name stays the same from run to run.
    const QByteArray path = QDir::cleanPath(dataDir).toLower().toUtf8();
    return safeName(dataDir) + '_' + QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(8);
}

QString zipNameOf(const QString &dataDir, const QList<SavedCompany> &all)
{
    const QString name = safeName(dataDir);
    const bool shared = std::ranges::any_of(all, [&](const SavedCompany &other) {
        // The folder itself is skipped, however often it is listed. Case is ignored because file
        // names on Windows ignore it: D:/A/Data and E:/B/data would otherwise write to the same
        // zip.
        return !sameDataDir(other.dataDir, dataDir) && safeName(other.dataDir).compare(name, Qt::CaseInsensitive) == 0;
    });
    return shared ? distinctName(dataDir) : name;
}

/// Packs copies, so that Express's own files are open only briefly. Gives the reason of a failure.
std::optional<QString> packCompany(const QString &dataDir, const QString &staging, const QString &zipPath)
{
    if (dataDir.isEmpty() || !QFileInfo(dataDir).isDir())
        return "ไม่พบโฟลเดอร์ " + dataDir;
    const QFileInfoList tables = QDir(dataDir).entryInfoList({"*.dbf", "*.cdx", "*.fpt"}, QDir::Files | QDir::Hidden);
    if (tables.isEmpty())
        return "ไม่พบไฟล์ DBF/CDX";

    // Clears what an interrupted run may have left, so that no stale table gets into the zip. The
    // guard then removes the copies on every way out.
    QDir(staging).removeRecursively();
    const auto removeStaging = qScopeGuard([&] { QDir(staging).removeRecursively(); });
    try {
        QDir().mkpath(staging);
        for (const QFileInfo &table : tables)
            copyFile(table.filePath(), joinPath(staging, table.fileName()));
        const auto failure = zipFolder(staging, zipPath);
        if (!failure)
            return std::nullopt;
        // A partial zip must not stay behind and pass for a good backup.
        QFile::remove(zipPath);
        return "บีบอัด ZIP ไม่สำเร็จ (" + *failure + ")";
    } catch (const std::exception &error) {
        return friendlyEngineError(error);
    }
}

/// `spared` holds lower-case names of companies whose zips all stay.
int pruneZips(const QString &destination, const QDateTime &cutOff, const QSet<QString> &spared)
{
    // Matched against the lower-case name. From "kv_data_20240105_093000.zip" it captures "data",
    // the form in which spared holds its names.
    static const QRegularExpression stamped(R"(^kv_(.*)_\d{8}_\d{6}\.zip$)");
    int deleted = 0;
    for (const QFileInfo &file : QDir(destination).entryInfoList({"*.zip"}, QDir::Files | QDir::Hidden)) {
        const bool ours = file.fileName().startsWith("KV_");
        // Age comes from the file's modification time, not from the stamp in its name. A file
        // without a valid time is kept.
        const bool old = file.lastModified().isValid() && file.lastModified() < cutOff;
        // Adds 1 only when the removal succeeds, so a locked file is not counted.
        if (ours && old && !spared.contains(stamped.match(file.fileName().toLower()).captured(1)))
            deleted += QFile::remove(file.filePath());
    }
    return deleted;
}

} // namespace

QString BackupResult::sizeText() const
{
    return formatFixed(static_cast<double>(totalBytes) / 1048576, 2) + " MB";
}

BackupResult zipBackup(const BackupRequest &request)
{
    // A run can outlive its login, and so meet the next login's.
    static std::mutex oneRunAtATime;
    const std::lock_guard running(oneRunAtATime);

    if (!QDir().mkpath(request.destination))
        throw Error("สร้างโฟลเดอร์ปลายทาง " + request.destination + " ไม่ได้");
    // Taken once, so all zips of a run share one stamp.
    const QString stamp = request.now().toString("yyyyMMdd_HHmmss");

    BackupResult result;
    QSet<QString> spared;
    for (const auto &[company, dataDir] : request.companies) {
        const QString name = zipNameOf(dataDir, request.companies + request.knownCompanies) + '_' + stamp;
        const QString zipPath = joinPath(request.destination, "KV_" + name + ".zip");
        if (const auto failure = packCompany(dataDir, joinPath(request.tempDir, "kv_bk_stage_" + name), zipPath)) {
            result.errors << company + ": " + *failure;
            // Both forms are spared, because older zips may carry either one, depending on whether
            // another known company had the same folder name at the time.
            spared << safeName(dataDir).toLower() << distinctName(dataDir).toLower();
        } else {
            ++result.okCount;
            result.totalBytes += QFileInfo(zipPath).size();
        }
    }

    // Zero or less keeps everything. For 7 days the cut-off lies 604800 seconds back; the LL makes
    // the product 64-bit, as an int would overflow beyond 24855 days.
    if (request.retentionDays >= 1)
        result.prunedCount =
            pruneZips(request.destination, request.now().addSecs(request.retentionDays * -86400LL), spared);
    result.finishedAt = request.now();
    return result;
}

QString backupReportText(const BackupResult &result, const QString &destination)
{
    QStringList lines{
        QString(result.errors.isEmpty() ? "✅" : "⚠️") + " Kavolin (Kavolin) — รายงาน Auto-Backup",
        "เวลา: " + formatTimestamp(result.finishedAt),
        QString("สำรองสำเร็จ: %1 บริษัท (%2)").arg(result.okCount).arg(result.sizeText()),
        "ปลายทาง: " + destination,
    };
    if (result.prunedCount > 0)
        lines << QString("ล้างไฟล์เก่าอัตโนมัติ: %1 ไฟล์").arg(result.prunedCount);
    if (!result.errors.isEmpty())
        lines << QString("ไม่สำเร็จ %1 รายการ:").arg(result.errors.size());
    // Keeps the message short: with 8 errors, the line above says 8 and the first five follow.
    for (const QString &error : result.errors.mid(0, 5))
        lines << "- " + error;
    return lines.join('\n');
}

} // namespace kavolin
