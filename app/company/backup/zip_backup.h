// One zip of each company's tables in a destination folder, and the retention of older ones.
#pragma once

#include "app/foundation/settings.h"

#include <QDateTime>

#include <functional>

namespace kavolin {

struct BackupRequest {
    QList<SavedCompany> companies;
    /// Those that other runs may pack. A zip's name depends on all of them, so it is the same whichever are packed.
    QList<SavedCompany> knownCompanies;
    QString destination;
    int retentionDays = 0;
    QString tempDir;
    std::function<QDateTime()> now;
};

struct BackupResult {
    int okCount = 0;
    QStringList errors; ///< One line for each company that failed.
    qint64 totalBytes = 0;
    int prunedCount = 0;
    QDateTime finishedAt;

    /// "1.50 MB".
    QString sizeText() const;
};

/// Blocks until the run has ended. A company that fails becomes a line of the errors, and keeps its older zips.
/// Throws only when the destination cannot be made.
BackupResult zipBackup(const BackupRequest &request);

/// What LINE is told after a run.
QString backupReportText(const BackupResult &result, const QString &destination);

} // namespace kavolin
