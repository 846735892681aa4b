/*
 * Decides whether a backup is due, runs it in the background and reports it to LINE. The timer
 * enters through runAutoBackup, which calls run and then report; the page calls those two itself.
 * busy() covers the packing but not the report, and the settings hold the time of the last run,
 * from which the next one is reckoned.
 */
#include "app/company/backup/backup_runner.h"

#include "app/company/backup/line_push.h"
#include "app/foundation/background.h"
#include "app/foundation/text_formats.h"
#include "app/platform/paths.h"

#include <QScopeGuard>

namespace kavolin {

bool isBackupDue(const BackupLineConfig &config, const QDateTime &now)
{
    if (!config.autoBackupEnabled || config.destDir.trimmed().isEmpty())
        return false;
    const QDateTime last = QDateTime::fromString(config.lastBackupAt, Qt::ISODate);
    // Counts whole hours: with an interval of 4, a gap of 3 h 59 min is 14340 / 3600 = 3 and not
    // due, while 4 h gives 4 and is. A missing or unreadable time counts as due.
    return !last.isValid() || last.secsTo(now) / 3600 >= config.intervalHours;
}

QList<SavedCompany> BackupRunner::companiesToBackUp() const
{
    const AppSettings &settings = m_context.settings();
    // With no saved companies, the setting for all of them falls back to the open folder. The list
    // is empty when there is no such folder either, and callers check for that before a run.
    if (settings.backupLineConfig.backupAllCompanies && !settings.savedCompanies.isEmpty())
        return settings.savedCompanies;
    return hasFolder() ? QList<SavedCompany>{{baseName(dataDir()), dataDir()}} : QList<SavedCompany>();
}

QCoro::Task<> BackupRunner::runAutoBackup()
{
    const auto self = keepAlive();
    const BackupLineConfig config = m_context.settings().backupLineConfig;
    // During an import or a restore, the copies would be of tables that do not belong together.
    if (busy() || m_context.busy() || !isBackupDue(config, m_context.environment().now()) ||
        companiesToBackUp().isEmpty())
        co_return;

    BackupResult result;
    try {
        // Set before run makes the runner busy, so that the page can tell the two kinds of run
        // apart from the start. The guard clears it when run throws as well.
        m_automatic = true;
        const auto ended = qScopeGuard([this] { m_automatic = false; });
        result = co_await run(config);
    } catch (const std::exception &) {
        co_return; // No time was stored, so the next tick tries again.
    }
    co_await report(config, result);
}

QCoro::Task<BackupResult> BackupRunner::run(BackupLineConfig config)
{
    const auto self = keepAlive();
    const BusyScope busy(*this);
    const BackupRequest request{.companies = companiesToBackUp(),
                                .knownCompanies = m_context.settings().savedCompanies,
                                .destination = config.destDir,
                                .retentionDays = config.retentionDays,
                                .tempDir = m_context.environment().tempDir,
                                .now = m_context.environment().now};
    const BackupResult result = co_await inBackground(zipBackup, request);
    // Stored even if some companies failed, since those are lines in the result and not
    // exceptions. The next automatic run then waits for the full interval.
    m_context.applySettings(
        [&](AppSettings &settings) { settings.backupLineConfig.lastBackupAt = formatTimestamp(result.finishedAt); });
    co_return result;
}

QCoro::Task<> BackupRunner::report(BackupLineConfig config, BackupResult result)
{
    if (!config.notifyLineOnBackup)
        co_return;
    try {
        co_await pushLineText(m_context.environment().lineAddress, config.lineChannelToken,
                              backupReportText(result, config.destDir), config.lineTargetId);
    } catch (const std::exception &) {
        // The backup stands, with or without a token or a connection.
    }
}

} // namespace kavolin
