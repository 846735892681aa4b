// The second half of an import: writing the checked bills into the company, and taking a document out again.
#include "app/engine/engine_runner.h"
#include "app/engine/job_lines.h"
#include "app/exchange/bills/validation.h"
#include "app/exchange/import/import_questions.h"
#include "app/exchange/import/import_state.h"
#include "app/foundation/background.h"
#include "app/foundation/json.h"
#include "app/foundation/text_formats.h"
#include "app/platform/paths.h"

#include <QSet>

namespace kavolin {

namespace {

// Case is folded so that one folder written two ways shares a list: "D:/ACC" and "d:/acc" both
// give "d:/acc|payment" for the payment module.
QString listKey(const QString &dataDir, const QString &moduleKey)
{
    return dataDir.toCaseFolded() + '|' + moduleKey;
}

/// The server may refuse now what it passed before, since the book can be changed after the check.
QList<PreparedJob> jobsOf(Validation validation)
{
    if (!validation.errors.isEmpty()) {
        const ValidationIssue &first = validation.errors.first();
        throw Error(QString("พบข้อมูลไม่ถูกต้อง %1 จุด — %2 (%3): %4")
                        .arg(QString::number(validation.errors.size()), first.billRef, first.field, first.message));
    }
    // An answer with neither issues nor jobs must stop here too, or an empty batch would go on to
    // the engine.
    if (validation.jobs.isEmpty())
        throw Error("เซิร์ฟเวอร์ไม่ได้ส่งรายการสำหรับบันทึกกลับมา จึงยังไม่มีข้อมูลใดถูกบันทึก");
    // The move is spelled out because a member of a parameter is not moved on return by itself.
    return std::move(validation.jobs);
}

/// A number that is given again, as after a restore, no longer names the older document: its cancel would take out
/// the newer one.
void withdrawReusedNumbers(QList<CommittedDocument> &older, const QList<CommittedDocument> &newer)
{
    if (older.isEmpty())
        return;
    // The set holds views, not copies, so the documents in the newer list must outlive it, as they
    // do within this call.
    QSet<QStringView> numbers;
    numbers.reserve(newer.size());
    for (const CommittedDocument &document : newer)
        numbers << document.docnum;
    // With &= a document that could not be cancelled before stays that way; the flag can only be
    // withdrawn here.
    for (CommittedDocument &document : older)
        document.canCancel &= !numbers.contains(document.docnum);
}

/// The newest points first, as the home page offers them for a restore.
QString restorePointsLine(const QList<RestorePoint> &points)
{
    // Three points are named, but the count covers them all: with five points the line says 5 and
    // lists three times.
    constexpr qsizetype shown = 3;
    QStringList times;
    for (const RestorePoint &point : points.mid(0, shown))
        times << formatRestorePointTime(point) + " (" + point.name + ")";
    if (times.isEmpty())
        return " — ไม่พบจุดสำรองในโฟลเดอร์บริษัท";
    return QString(" — จุดสำรองในโฟลเดอร์บริษัท %1 ชุด (กู้คืนได้ที่หน้าแรก หัวข้อย้อนกลับข้อมูล): %2")
        .arg(QString::number(points.size()), times.join(", "));
}

} // namespace

QList<CommittedDocument> ImportState::committedDocs(const ExpressModule &module) const
{
    return m_committedDocs.value(listKey(dataDir(), module.key));
}

// Asks for confirmation and then hands over to commitBills. The check is compared again after the
// dialog, because the user confirmed the totals of that one check and no other.
QCoro::Task<> ImportState::commitImport(ExpressModule module)
{
    const auto self = keepAlive();
    const Outdated outdated = watchCheck();
    if (!canCommit() || !co_await confirmCommit(dialogOwner(), module, m_check.prepared, selectedBook(module)) ||
        outdated())
        co_return;

    const auto busy = m_context.holdBusy();
    try {
        // Errors from the second validation land in the catch below; at that point no job has been
        // handed to the engine.
        co_await commitBills(module);
    } catch (const std::exception &error) {
        m_context.showError("เกิดข้อผิดพลาดระหว่างบันทึก: " + friendlyEngineError(error));
    }
}

QCoro::Task<> ImportState::commitBills(ExpressModule module)
{
    // What the user confirmed goes through, whichever page or company is opened meanwhile.
    const Check check = m_check;
    const QString folder = dataDir();
    const auto api = m_context.api().shared_from_this();

    // The bills are validated afresh and the jobs come from this answer, not from the earlier
    // check. jobsOf throws on any issue, so the batch starts with a full set or not at all.
    QList<PreparedJob> jobs =
        co_await inBackground(jobsOf, co_await validateBills(api, module.key, check.bills, importOptionsFor(module)));
    api->uploadImportBackup(baseName(folder), check.filePath, module.key, check.bills.count);
    QList<EngineResult> results = co_await m_context.engine().commitBatch(folder, module.key, jobs);

    // The run takes the count from before this batch: with 7 committed and 3 jobs it carries 7,
    // and the next run 10. The size has to be added before the jobs are moved away below.
    const CommitRun run{module, folder, formatTimestamp(m_context.environment().now()), m_committedCount};
    m_committedCount += jobs.size();
    const CommitOutcome outcome = co_await inBackground(outcomeOf, run, std::move(jobs), std::move(results));
    keepOutcome(run, outcome);
    // An import that wrote nothing leaves no trace in the history, and the entry needs a first
    // document to name.
    if (!outcome.documents.isEmpty()) {
        const QString minute = run.importedAt.chopped(3);
        rememberImport({check.fileHash, module.key, folder, minute, outcome.documents.first().docnum},
                       outcome.isComplete());
        emit committed(module.key);
    }

    const QString written = QString::number(outcome.documents.size());
    if (outcome.mayBeSaved()) {
        // "Saved 0 of them" would invite the import again, which could save them twice.
        co_await m_context.refreshRestorePoints();
        // The list is of the company connected now; the words name the point in any case.
        m_context.showError(outcome.lastError +
                            (folder == dataDir() ? restorePointsLine(m_context.restorePoints()) : QString()));
        co_return;
    }
    if (!outcome.isComplete()) {
        co_await m_context.refreshRestorePoints();
        m_context.showError(QString("บันทึกสำเร็จ %1 จาก %2 รายการ (ข้อผิดพลาดล่าสุด: %3)")
                                .arg(written, QString::number(outcome.reportRows.size()), outcome.lastError));
        co_return;
    }
    m_context.showStatus(
        QString("บันทึก \"%1\" เข้า Express แบบ Batch สำเร็จครบทั้งหมด %2 รายการเรียบร้อยแล้ว!").arg(module.title, written));
    // If another company was opened during the write, the connection is left as it is.
    if (folder == dataDir())
        co_await m_context.reconnectAfterWrite(folder);
}

// Files the outcome under the company and module of the run, which may differ from those now open.
void ImportState::keepOutcome(const CommitRun &run, const CommitOutcome &outcome)
{
    for (const QString &line : outcome.activityLines)
        m_context.logActivity(line);
    QList<CommittedDocument> &documents = m_committedDocs[listKey(run.dataDir, run.module.key)];
    // Has to come before the new documents join the list; otherwise they would match their own
    // numbers and lose their cancel.
    withdrawReusedNumbers(documents, outcome.documents);
    documents = outcome.documents + documents;
    m_reportTitle = run.module.title;
    m_reportCompany = baseName(run.dataDir);
    update(m_reportRows, outcome.reportRows);
}

void ImportState::rememberImport(const ImportHistoryEntry &entry, bool isComplete)
{
    // Drops earlier partial entries for the same file, module and company, so that a retry
    // replaces them and a completed one leaves none behind.
    m_partialImports.removeIf([&](const ImportHistoryEntry &older) {
        return older.fileHash == entry.fileHash && older.moduleId == entry.moduleId &&
               sameDataDir(older.dataDir, entry.dataDir);
    });
    // A complete import goes into the settings; a partial one is kept just in this object.
    if (isComplete)
        m_context.applySettings([&](AppSettings &settings) { settings.importHistory.prepend(entry); });
    else
        m_partialImports.prepend(entry);
    // The user may have loaded another file during the write, and the notice must not appear on
    // that one.
    if (m_check.fileHash == entry.fileHash)
        update(m_check.previousImport, entry);
}

QCoro::Task<> ImportState::cancelCommittedDocument(CommittedDocument document)
{
    const auto self = keepAlive();
    // Evaluated at each call, not once: the company is compared before the confirmation and again
    // after it, since another may be opened while the dialog waits.
    const auto isInItsCompany = [&] { return sameDataDir(document.dataDir, dataDir()); };
    if (document.cancelled || !document.canCancel || !isInItsCompany() ||
        !co_await confirmCancel(dialogOwner(), document) || !isInItsCompany())
        co_return;

    const auto busy = m_context.holdBusy();
    const QString failed = "ยกเลิกไม่สำเร็จ: ";
    try {
        const EngineResult result = co_await m_context.engine().revertDocument(
            document.dataDir, revertModeFor(document.kindKey), document.docnum);
        if (!result.ok) {
            m_context.showError(failed + friendlyEngineError(result.text));
            co_return;
        }
        QList<CommittedDocument> &documents = m_committedDocs[listKey(document.dataDir, document.kindKey)];
        // The list may have changed during the wait, so the entry is looked up again, and by
        // serial, because a document number can be given twice. If it is gone, the message below
        // still confirms the cancel.
        if (const auto kept = std::ranges::find(documents, document.serial, &CommittedDocument::serial);
            kept != documents.end())
            update(kept->cancelled, true);
        m_context.showStatus(QString("ยกเลิกเอกสารเลขที่ %1 ออกจาก Express เรียบร้อยแล้ว").arg(document.docnum));
    } catch (const std::exception &error) {
        m_context.showError(failed + friendlyEngineError(error));
    }
}

} // namespace kavolin
