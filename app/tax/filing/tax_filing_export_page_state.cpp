/*
 * Runs the three exports of the tax filing page as coroutines and keeps their last results. Each
 * export checks the folder, asks for a target file, has the engine export the whole register and
 * lets RdPrepWriter pick out the month and write the file in the background. Results belong to the
 * connected company, so a change of the data folder empties them, and a result that arrives after
 * such a change is not kept.
 */
#include "app/tax/filing/tax_filing_export_page_state.h"

#include "app/engine/engine_runner.h"
#include "app/foundation/background.h"
#include "app/foundation/text_formats.h"

namespace kavolin {

// The period starts at the current month, with today taken from the context's environment.
TaxFilingExportPageState::TaxFilingExportPageState(PageContext &context)
    : PageState(context), m_year(context.environment().today().year()), m_month(context.environment().today().month())
{
    // Replacing the whole struct empties the three results together, so no card keeps showing
    // figures of the company that was left.
    connect(&context, &PageContext::dataDirChanged, this, [this] { update(m_results, Results()); });
}

QString TaxFilingExportPageState::periodCode() const
{
    return formatPeriod(m_year, m_month);
}

QString TaxFilingExportPageState::periodLabel() const
{
    return formatMonthThai(m_year, m_month);
}

// The form is taken by value because a coroutine may outlive its caller's argument; a reference
// could dangle after the first co_await.
QCoro::Task<> TaxFilingExportPageState::exportWht(QString form)
{
    const auto self = keepAlive();
    // The folder is remembered from the start, both to export from it throughout and to notice
    // later whether the company was changed.
    const QString folder = dataDir();
    if (folder.isEmpty())
        co_return m_context.showError("กรุณาเลือกโฟลเดอร์บริษัท Express ก่อนส่งออกไฟล์ RD Prep");
    const auto path = co_await m_context.dialogs().saveFile(
        {"บันทึกไฟล์ " + form + " สำหรับโปรแกรม RD Prep (.txt)", {"txt"}, "RDPrep_" + form + '_' + periodCode() + ".txt"});
    if (!path)
        co_return;

    // Busy begins after the dialog, so cancelling it leaves without touching the busy state. The
    // scope object ends it on success and on an exception alike.
    const BusyScope busy(*this);
    try {
        const QString book = co_await m_context.engine().exportData(folder, {.mode = "EXPORT_WHT"});
        const auto result = co_await inBackground(RdPrepWriter::writeWhtFile, periodCode(), form, *path, book);
        // When the company changed meanwhile, the file is still written and reported, but the
        // result stays off the card.
        if (folder == dataDir())
            (form == u"PND3" ? m_results.pnd3 : m_results.pnd53) = result;
        m_context.showStatus(
            QString("ส่งออก %1 งวด %2 สำเร็จ (%3 รายการ, ภาษี %4 บาท)")
                .arg(form, periodLabel(), formatThousands(result.rowCount), formatMoney(result.totalTax)));
    } catch (const std::exception &error) {
        m_context.showError("ส่งออก " + form + " ไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

// Takes the same steps as exportWht, with the VAT register and the VAT writer in place of the
// withholding ones.
QCoro::Task<> TaxFilingExportPageState::exportPp30()
{
    const auto self = keepAlive();
    const QString folder = dataDir();
    if (folder.isEmpty())
        co_return m_context.showError("กรุณาเลือกโฟลเดอร์บริษัท Express ก่อนส่งออกไฟล์ ภ.พ.30");
    const auto path = co_await m_context.dialogs().saveFile(
        {"บันทึกไฟล์สรุปและใบแนบ ภ.พ.30 (.txt)", {"txt"}, "RDPrep_PP30_" + periodCode() + ".txt"});
    if (!path)
        co_return;

    const BusyScope busy(*this);
    // A failure of the engine or an exception thrown by the writer ends in the same message, and
    // the previous result stays in place.
    try {
        const QString book = co_await m_context.engine().exportData(folder, {.mode = "EXPORT_VAT"});
        const auto result = co_await inBackground(RdPrepWriter::writePp30File, periodCode(), *path, book);
        if (folder == dataDir())
            m_results.pp30 = result;
        m_context.showStatus(
            QString("ส่งออก ภ.พ.30 งวด %1 สำเร็จ (ขาย %2 ใบ, ซื้อที่ดึงแล้ว %3 ใบ)")
                .arg(periodLabel(), QString::number(result.salesRows), QString::number(result.purchaseRows)));
    } catch (const std::exception &error) {
        m_context.showError("ส่งออก ภ.พ.30 ไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

} // namespace kavolin
