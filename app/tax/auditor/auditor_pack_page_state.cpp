/*
 * Asks for a file name, has the engine gather the year's figures and writes the workbook in the
 * background. generate() runs these steps in order and keeps the summary together with the folder
 * it came from; summary() uses that folder to hide the result from other companies.
 */
#include "app/tax/auditor/auditor_pack_page_state.h"

#include "app/engine/engine_runner.h"
#include "app/engine/exchange_file.h"
#include "app/foundation/background.h"
#include "common/calendar.h"

namespace kavolin {

AuditorPackPageState::AuditorPackPageState(PageContext &context)
    : PageState(context), m_year(context.environment().today().year())
{
}

std::optional<AuditorPackSummary> AuditorPackPageState::summary() const
{
    // The pack is only withheld, not deleted, so it shows again when its company is reconnected.
    return sameDataDir(m_summaryFolder, dataDir()) ? m_summary : std::nullopt;
}

QCoro::Task<> AuditorPackPageState::generate()
{
    // The page may be closed during any of the waits below, and the coroutine still uses its
    // members afterwards.
    const auto self = keepAlive();
    // Copied once, so that the engine call and the summary refer to the same company even if
    // another is connected meanwhile.
    const QString folder = dataDir();
    if (folder.isEmpty())
        co_return m_context.showError("กรุณาเลือกโฟลเดอร์บริษัท Express ก่อนสร้างชุดกระดาษทำการ");

    // For 2024 the suggested name ends in BE2567.
    const QString name = QString("CPA_WorkingPaper_BE%1.xlsx").arg(m_year + common::buddhistEraOffset);
    const auto path =
        co_await m_context.dialogs().saveFile({"บันทึกชุดกระดาษทำการปิดงบปีส่งผู้สอบบัญชี (.xlsx)", {"xlsx"}, name});
    if (!path || path->isEmpty())
        co_return;

    // Begins after the save dialog, so the page does not look busy while the user picks a file or
    // cancels.
    const BusyScope busy(*this);
    try {
        // The last argument is the closing day as yyyymmdd, such as 20241231.
        const auto figures =
            co_await m_context.engine().buildAuditorPack(folder, m_year, QString::number(m_year) + "1231");
        m_summary = co_await inBackground(writeAuditorWorkbook, figures->path(), *path, m_context.environment().now());
        // Set only after the workbook is written, so a failed run leaves the earlier summary and
        // its folder as a matching pair.
        m_summaryFolder = folder;
        m_context.showStatus("สร้างชุดกระดาษทำการปิดงบปี (Excel 6 ชีต) สำเร็จ");
    } catch (const std::exception &error) {
        m_context.showError("สร้างชุดกระดาษทำการไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

} // namespace kavolin
