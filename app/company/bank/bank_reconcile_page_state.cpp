/*
 * Takes a bank statement from the file the user picks to a comparison with the connected company's
 * entries, and saves that comparison as workbooks. A pick leads to reconcileFile, which parses the
 * statement in the background, has the engine export the entries around its dates, matches the two
 * and stores the result. When the encoding is in doubt, the run ends with samples of the readings,
 * and chooseEncoding sends the same path through again with the user's answer. The exports work
 * from the stored result, so they do nothing until a run has succeeded.
 */
#include "app/company/bank/bank_reconcile_page_state.h"

#include "app/company/bank/reconcile_workbooks.h"
#include "app/engine/engine_runner.h"
#include "app/foundation/background.h"
#include "app/foundation/error.h"
#include "app/platform/paths.h"

namespace kavolin {

namespace {

// Stands in for an empty account code when a posting workbook is written. The request for bank
// entries gets the code as it is, even when empty.
constexpr auto defaultAccountCode = "01";
constexpr auto noFolder = "กรุณาเลือกโฟลเดอร์บริษัท Express ก่อนกระทบยอด Statement";

// Parsing and matching are one function so that a single background call covers both.
ReconcileResult matchWithExport(const ParsedStatement &statement, const QString &exported)
{
    return matchStatement(statement.lines, statement.bankName, parseExpressBankEntries(exported));
}

/// What stopped the reconciliation, with the advice that fits it.
QString reconcileFailure(const std::exception &error)
{
    const QString reason = friendlyEngineError(error);
    if (dynamic_cast<const DamagedFileError *>(&error))
        return "กระทบยอด Statement ไม่สำเร็จ (กรุณาเปิดไฟล์ใน Excel แล้วบันทึกใหม่ แล้วเลือกไฟล์อีกครั้ง): " + reason;
    if (dynamic_cast<const FileAccessError *>(&error))
        return "กระทบยอด Statement ไม่สำเร็จ (กรุณาปิดไฟล์ในโปรแกรมอื่นก่อนแล้วลองใหม่): " + reason;
    return "กระทบยอด Statement ไม่สำเร็จ: " + reason;
}

} // namespace

QCoro::Task<> BankReconcilePageState::reconcile()
{
    const auto self = keepAlive();
    // Checked before the dialog, so that nobody picks a file in vain. reconcileFile checks again,
    // because chooseEncoding enters there directly and the dialog leaves time for a change.
    if (dataDir().isEmpty())
        co_return m_context.showError(noFolder);

    const auto path = co_await m_context.dialogs().openFile(
        {"เลือกไฟล์ Bank Statement (Excel .xlsx หรือ CSV จาก K-Biz / SCB / KTB / BBL)", {"xlsx", "csv", "txt"}});
    if (!path)
        co_return;
    // Name and path are kept before the file is read, because a run that stops on an unsure
    // encoding needs the path for its second reading.
    m_pickedFileName = baseName(*path);
    m_pickedPath = *path;
    co_await reconcileFile(*path, std::nullopt);
}

QCoro::Task<> BankReconcilePageState::chooseEncoding(TextEncoding encoding)
{
    const auto self = keepAlive();
    if (!m_pickedPath.isEmpty())
        co_await reconcileFile(m_pickedPath, encoding);
}

// The path is taken by value: chooseEncoding passes m_pickedPath, which another pick could change
// while this coroutine waits.
QCoro::Task<> BankReconcilePageState::reconcileFile(QString path, std::optional<TextEncoding> encoding)
{
    const auto self = keepAlive();
    const QString folder = dataDir();
    if (folder.isEmpty())
        co_return m_context.showError(noFolder);
    const BusyScope busy(*this);
    // Samples of an earlier run are cleared first, so that they do not stay on offer beside a new
    // outcome.
    update(m_unsureReadings, QList<ReadingSample>());
    try {
        const ParsedStatement statement =
            co_await inBackground(BankStatementReader::readStatement, path, m_bankFormat, encoding);
        // Also guards bankEntriesRequest, which takes the earliest and latest line and so needs at
        // least one.
        if (statement.lines.isEmpty())
            throw Error("ไม่พบรายการเคลื่อนไหวเงินฝาก/ถอนในไฟล์ Statement นี้");
        const QString exported =
            co_await m_context.engine().exportData(folder, bankEntriesRequest(statement.lines, m_accountCode));
        // Assigned only after every step has succeeded, so a failed run leaves the previous result
        // in place.
        m_result = std::make_shared<ReconcileResult>(co_await inBackground(matchWithExport, statement, exported));
        m_context.showStatus(QString("กระทบยอด %1 สำเร็จ — ตรงกัน %2 รายการ, ตกหล่นในธนาคาร %3 รายการ")
                                 .arg(m_result->bankName)
                                 .arg(m_result->matched.size())
                                 .arg(m_result->bankOnly.size()));
    } catch (const UnsureEncodingError &unsure) {
        // The user tells which reading is right; a guess could reconcile the other unseen.
        update(m_unsureReadings, unsure.samples);
        // This handler has to stand before the general one, which would otherwise take the error
        // and leave the samples unset.
        m_context.showError(reconcileFailure(unsure));
    } catch (const std::exception &error) {
        m_context.showError(reconcileFailure(error));
    }
}

QCoro::Task<> BankReconcilePageState::exportReport()
{
    const auto self = keepAlive();
    // The copied pointer holds on to this result, so the report stays whole even if another run
    // replaces m_result while the dialog is open.
    const auto result = m_result;
    if (!result)
        co_return;
    const auto path = co_await askWorkbookPath("บันทึกรายงานกระทบยอดธนาคาร 3 ชีต (.xlsx)", "BankReconcile_");
    if (!path)
        co_return;

    try {
        co_await inBackground(writeReconcileWorkbook, *result, *path);
        m_context.showStatus("ส่งออกรายงานกระทบยอดธนาคาร 3 ชีตสำเร็จ: " + *path);
    } catch (const std::exception &error) {
        m_context.showError("ส่งออกรายงานไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

QCoro::Task<> BankReconcilePageState::exportOtherIncome()
{
    // The Posting is passed by value and so lives in the coroutine of exportPosting after this
    // function has returned.
    return exportPosting({"OI", "บันทึกไฟล์ OI (รายได้อื่น) จากรายการเงินเข้าที่ตกหล่น",
                          "สร้างไฟล์ OI (%1 รายการเงินเข้า) สำเร็จ — นำเข้าต่อที่เมนู \"รายได้อื่น (OI)\" ได้ทันที",
                          writeOtherIncomeWorkbook});
}

QCoro::Task<> BankReconcilePageState::exportOtherExpense()
{
    return exportPosting({"OE", "บันทึกไฟล์ OE (ค่าใช้จ่ายอื่น) จากรายการเงินออกที่ตกหล่น",
                          "สร้างไฟล์ OE (%1 รายการเงินออก) สำเร็จ — นำเข้าต่อที่เมนู \"ค่าใช้จ่ายอื่น (OE)\" ได้ทันที",
                          writeOtherExpenseWorkbook});
}

QCoro::Task<> BankReconcilePageState::exportPosting(Posting posting)
{
    const auto self = keepAlive();
    const auto result = m_result;
    if (!result)
        co_return;
    const auto path = co_await askWorkbookPath(posting.dialogTitle, "BankToExpress_" + posting.code + '_');
    if (!path)
        co_return;

    try {
        const QString account = m_accountCode.isEmpty() ? defaultAccountCode : m_accountCode;
        // The writer gets all unmatched lines, deposits and withdrawals alike, and returns the row
        // count that the message shows.
        const int rows = co_await inBackground(posting.write, result->bankOnly, account, *path);
        m_context.showStatus(posting.successText.arg(rows));
    } catch (const std::exception &error) {
        m_context.showError("สร้างไฟล์ " + posting.code + " ไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

FileDialogs::Answer BankReconcilePageState::askWorkbookPath(const QString &title, const QString &namePrefix) const
{
    // The ISO form has no slashes, which a file name could not hold, and sorts by date:
    // BankToExpress_OI_2024-05-31.xlsx.
    const QString today = m_context.environment().today().toString(Qt::ISODate);
    return m_context.dialogs().saveFile({title, {"xlsx"}, namePrefix + today + ".xlsx"});
}

} // namespace kavolin
