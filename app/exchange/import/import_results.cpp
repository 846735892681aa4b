/*
 * Condenses the prepared bills and the engine's results into the small values that outlive them.
 * totalsOf adds up a check, while outcomeOf walks through the jobs of a commit once and fills the
 * report, the activity lines and the documents together. mayBeSaved then judges a finished outcome
 * by its documents and its last error.
 */
#include "app/exchange/import/import_results.h"

#include "common/may_be_saved.h"

namespace kavolin {

PreparedTotals totalsOf(QList<PreparedBill> bills)
{
    PreparedTotals totals{.count = bills.size()};
    // std::as_const keeps the loop from detaching the list, which would copy it if its data were
    // still shared.
    for (const PreparedBill &bill : std::as_const(bills)) {
        totals.netAmount += bill.netAmount;
        totals.netValue += bill.netValue;
        totals.vatAmount += bill.vatAmount;
    }
    return totals;
}

bool CommitOutcome::mayBeSaved() const
{
    // The search runs on the friendly text that outcomeOf stored, so friendlyEngineError has to
    // leave these words intact.
    static const QString words = QString::fromUtf8(common::mayBeSaved.data(), common::mayBeSaved.size()).trimmed();
    return documents.isEmpty() && lastError.contains(words);
}

// Jobs and results are paired by position, so there must be at least one result for each job, in
// the same order.
CommitOutcome outcomeOf(const CommitRun &run, QList<PreparedJob> jobs, QList<EngineResult> results)
{
    const QString saved = "บันทึกเข้า Express สำเร็จ";
    CommitOutcome outcome;
    for (qsizetype index = 0; index < jobs.size(); ++index) {
        const PreparedJob &job = jobs.at(index);
        const EngineResult &result = results.at(index);
        // A success without a DOCNUM value falls back to the job's own reference.
        const QString docnum = result.ok ? result.values.value("DOCNUM", job.billRef) : QString();
        const QString failure = result.ok ? QString() : friendlyEngineError(result.text);
        outcome.reportRows.append({.ok = result.ok,
                                   .billRef = job.billRef,
                                   .docnum = docnum,
                                   .partyCode = job.partyCode,
                                   .netAmt = job.netAmount,
                                   .message = result.ok ? saved : failure,
                                   .importedAt = run.importedAt});
        if (!result.ok) {
            // The activity line carries the engine's raw text, while the report and lastError
            // carry the friendly one. A later failure overwrites lastError.
            outcome.activityLines
                << QString("❌ [%1 / %2] ไม่สำเร็จ -> %3").arg(run.module.title, job.billRef, result.text);
            outcome.lastError = failure;
            continue;
        }
        outcome.activityLines << QString("✅ [%1 / %2] สำเร็จ -> %3").arg(run.module.title, job.billRef, docnum);
        // The size is read before the prepend, and failures use up no serial. With firstSerial 5
        // and two successes the serials are 5 and 6, and the list holds 6 before 5.
        outcome.documents.prepend({.serial = run.firstSerial + outcome.documents.size(),
                                   .dataDir = run.dataDir,
                                   .kindKey = run.module.key,
                                   .kindTitle = run.module.title,
                                   .canCancel = run.module.cancellable,
                                   .billRef = job.billRef,
                                   .docnum = docnum,
                                   .partyCode = job.partyCode,
                                   .netAmount = job.netAmount});
    }
    return outcome;
}

} // namespace kavolin
