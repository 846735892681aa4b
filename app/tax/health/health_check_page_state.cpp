/*
 * Runs the health check and the radar scan, and exports their results to Excel. Finished results
 * go into the shared caches of TaxToolsState, and the getters look them up by the current folder,
 * for the radar also by month, so a change of company or period needs no clearing. The runs and
 * the export are coroutines that hold on to this object and copy their inputs before they wait.
 */
#include "app/tax/health/health_check_page_state.h"

#include "app/engine/engine_runner.h"
#include "app/foundation/background.h"
#include "app/foundation/text_formats.h"
#include "app/tax/health/health_workbooks.h"

namespace kavolin {

HealthCheckPageState::HealthCheckPageState(PageContext &context, TaxToolsState &taxTools, Hooks hooks)
    : PageState(context),
      m_taxTools(taxTools),
      m_hooks(std::move(hooks)),
      m_year(context.environment().today().year()),
      m_month(context.environment().today().month())
{
}

void HealthCheckPageState::autoRun()
{
    // The hook is asked first and so is called whatever the other conditions say. The rest avoids
    // a run without a folder, with a result in the cache, or beside a check of the same company.
    if (m_hooks.takeAutoRun() && hasFolder() && !healthResult() && !isCheckingThisCompany())
        runHealthCheck();
}

QString HealthCheckPageState::periodYm() const
{
    return formatPeriod(m_year, m_month);
}

std::shared_ptr<const HealthCheckResult> HealthCheckPageState::healthResult() const
{
    // A folder without an entry gives a null pointer, which callers take as "not checked yet".
    return m_taxTools.healthResults.value(folderKey(dataDir()));
}

std::shared_ptr<const RadarResult> HealthCheckPageState::radarResult() const
{
    return m_taxTools.radarResults.value(radarKey(dataDir(), periodYm()));
}

std::optional<FirmTaxSummary> HealthCheckPageState::firmSummary() const
{
    const auto found = m_taxTools.firmSummaries.constFind(folderKey(dataDir()));
    // A summary that carries an error counts as none, so the page doesn't show its counts as real
    // ones.
    return found == m_taxTools.firmSummaries.cend() || found->error ? std::nullopt : std::optional(*found);
}

QCoro::Task<> HealthCheckPageState::runHealthCheck()
{
    const auto self = keepAlive();
    // Copied because the user may switch company during the wait; the result must be stored under
    // the folder it was read from.
    const QString folder = dataDir();
    if (folder.isEmpty())
        co_return m_context.showError("กรุณาเลือกโฟลเดอร์บริษัท Express ก่อนเริ่มตรวจ");

    // Set before the busy state begins, so that isCheckingThisCompany is right from its first
    // moment.
    m_checkedFolder = folderKey(folder);
    const BusyScope busy(*this);
    try {
        const auto result = std::make_shared<const HealthCheckResult>(co_await m_context.engine().healthCheck(folder));
        // Replaces an older result of this folder. If the engine throws, this is never reached and
        // the older result stays.
        m_taxTools.healthResults.insert(folderKey(folder), result);
        m_hooks.onHealthCheckDone();
        m_context.showStatus("ตรวจสุขภาพข้อมูลเสร็จสิ้น — คะแนน " + QString::number(result->score()) + "/100 (พบ " +
                             formatThousands(result->findingCount()) + " รายการ)");
    } catch (const std::exception &error) {
        m_context.showError("ตรวจสุขภาพไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

QCoro::Task<> HealthCheckPageState::runRadarScan()
{
    const auto self = keepAlive();
    const QString folder = dataDir();
    const QString period = periodYm();
    if (folder.isEmpty())
        co_return m_context.showError("กรุณาเลือกโฟลเดอร์บริษัท Express ก่อนสแกนความเสี่ยงภาษี");

    // An empty optional equals no folder key, so the busy time of a scan isn't taken for a health
    // check.
    m_checkedFolder.reset();
    const BusyScope busy(*this);
    try {
        const auto result =
            std::make_shared<const RadarResult>(co_await m_context.engine().taxAuditRadar(folder, period));
        m_taxTools.radarResults.insert(radarKey(folder, period), result);
        m_context.showStatus("สแกนความเสี่ยงภาษีเสร็จสิ้น — คะแนนปลอดภัย " + QString::number(result->score()) + "/100 (พบ " +
                             formatThousands(result->issueCount()) + " ประเด็น)");
    } catch (const std::exception &error) {
        m_context.showError("สแกนความเสี่ยงภาษีไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

// Needs a health result, as the writer dereferences it. The pointer is captured before the dialog
// opens, so the file holds what was current at the click even if the company changes meanwhile.
QCoro::Task<> HealthCheckPageState::exportHealthWorkbook()
{
    const QString name = "ExpressHealthCheck_" + m_context.environment().today().toString(Qt::ISODate) + ".xlsx";
    return exportWorkbook(
        {"บันทึกรายงานตรวจสุขภาพข้อมูล (.xlsx)", {"xlsx"}, name},
        [result = healthResult()](const QString &path) { writeWorkbook(*result, path); },
        "ส่งออกรายงานตรวจสุขภาพ Excel สำเร็จ");
}

// Needs a radar result. The file name uses the period stored in the result, not the one now
// picked.
QCoro::Task<> HealthCheckPageState::exportRadarWorkbook()
{
    const auto result = radarResult();
    return exportWorkbook(
        {"บันทึกรายงานความเสี่ยงภาษีก่อนยื่น (.xlsx)", {"xlsx"}, "TaxAuditRiskRadar_" + result->periodYm + ".xlsx"},
        [result](const QString &path) { writeWorkbook(*result, path); }, "ส่งออกรายงานความเสี่ยงภาษี Excel สำเร็จ");
}

// Parameters are taken by value because they must last while the dialog is open and the file is
// written. A cancelled dialog ends the task without a message.
QCoro::Task<> HealthCheckPageState::exportWorkbook(FileRequest request, std::function<void(const QString &)> write,
                                                   QString successText)
{
    const auto self = keepAlive();
    const auto path = co_await m_context.dialogs().saveFile(request);
    if (!path)
        co_return;
    try {
        // Writing happens off the interface thread; an exception from it comes back through
        // co_await and is reported below.
        co_await inBackground(write, *path);
        m_context.showStatus(successText);
    } catch (const std::exception &error) {
        m_context.showError("ส่งออก Excel ไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

} // namespace kavolin
