// What the window keeps of a check and of a commit. The functions take their lists by value, so that a large one
// that is moved in is also freed on their thread.
#pragma once

#include "app/engine/engine_result.h"
#include "app/engine/prepared_job.h"
#include "app/exchange/reports/import_report_row.h"
#include "app/foundation/catalogue.h"

namespace kavolin {

/// The bills that passed a check. The commit has the server prepare them again, so only their sums are kept.
struct PreparedTotals {
    qsizetype count = 0;
    double netAmount = 0; ///< For the summary.
    double netValue = 0;  ///< For the confirmation: it also counts records that have no net amount.
    double vatAmount = 0;
};

PreparedTotals totalsOf(QList<PreparedBill> bills);

struct CommittedDocument {
    qsizetype serial = 0; ///< Tells it from a cancelled document of the same number.
    QString dataDir;      ///< The only company in which it is listed and can be cancelled.
    QString kindKey;
    QString kindTitle;
    bool canCancel = false;
    QString billRef;
    QString docnum;
    QString partyCode;
    double netAmount = 0;
    bool cancelled = false;
};

struct CommitOutcome {
    QList<ImportReportRow> reportRows;  ///< One for each job, in order.
    QList<CommittedDocument> documents; ///< Newest first.
    QStringList activityLines;
    QString lastError;

    bool isComplete() const { return documents.size() == reportRows.size(); }
    /// Whether the batch failed where the tables may hold it all the same, as the engine says: after its commit.
    bool mayBeSaved() const;
};

struct CommitRun {
    ExpressModule module;
    QString dataDir;
    QString importedAt;
    qsizetype firstSerial = 0;
};

CommitOutcome outcomeOf(const CommitRun &run, QList<PreparedJob> jobs, QList<EngineResult> results);

} // namespace kavolin
