/*
 * Carries out what the user asks for on the backup page: choosing a folder, backing up now,
 * storing the LINE fields and sending two kinds of message. Packing is left to the shared runner,
 * and sending to pushLineText. The text members may differ from the stored settings until an
 * action stores them, so each action decides which of the two it uses. Errors thrown by the
 * awaited work are caught here and shown through the context.
 */
#include "app/company/backup/backup_line_page_state.h"

#include "app/company/backup/line_push.h"
#include "app/engine/engine_runner.h"
#include "app/engine/firm_summary.h"
#include "app/foundation/error.h"
#include "app/foundation/text_formats.h"

namespace kavolin {

BackupLinePageState::BackupLinePageState(PageContext &context, std::shared_ptr<BackupRunner> runner)
    : PageState(context), m_runner(std::move(runner))
{
    // Passes on the runner's changes, so that the page also refreshes when a run of the timer
    // starts or ends.
    connect(m_runner.get(), &PageState::changed, this, &PageState::changed);
}

QCoro::Task<> BackupLinePageState::chooseDestination()
{
    const auto self = keepAlive();
    const auto folder = co_await m_context.dialogs().chooseFolder(
        "เลือกโฟลเดอร์ปลายทางสำหรับเก็บไฟล์สำรอง (.zip) เช่น Google Drive / OneDrive / NAS");
    // A cancelled dialog leaves both the field and the stored folder as they were.
    if (!folder)
        co_return;
    destDir = *folder;
    saveConfig(&BackupLineConfig::destDir, destDir);
    m_context.showStatus("บันทึกโฟลเดอร์ปลายทางสำรองข้อมูลแล้ว: " + destDir);
}

QCoro::Task<> BackupLinePageState::backupNow()
{
    const auto self = keepAlive();
    // Kept to tell, after the wait, whether the user has stored something else in the meantime.
    const BackupLineConfig before = config();
    BackupLineConfig wanted = before;
    // The run uses the typed folder even if it was never stored. It is stored after the run, so a
    // run that throws leaves the stored folder alone.
    wanted.destDir = destDir.trimmed();
    if (wanted.destDir.isEmpty())
        co_return m_context.showError("กรุณาเลือกโฟลเดอร์ปลายทางสำหรับเก็บไฟล์สำรองก่อน");
    if (m_runner->companiesToBackUp().isEmpty())
        co_return m_context.showError("ยังไม่มีโฟลเดอร์บริษัท Express ที่จะสำรอง");

    try {
        const BackupResult result = co_await m_runner->run(wanted);
        m_lastResult = result;
        // What the user has stored during the run, perhaps after opening the page anew, is newer than these fields.
        m_context.applySettings([&](AppSettings &settings) {
            BackupLineConfig &stored = settings.backupLineConfig;
            // If D:/A was stored and D:/B typed, D:/B is stored now. If the user has stored D:/C
            // during the run, D:/C stays.
            if (stored.destDir == before.destDir)
                stored.destDir = wanted.destDir;
            // Token and target belong together, so a change to either one during the run keeps
            // both stored values.
            if (stored.lineChannelToken == before.lineChannelToken && stored.lineTargetId == before.lineTargetId)
                takeLineFields(stored);
        });
        // The report takes the newest LINE settings, but names the folder that this run wrote to.
        BackupLineConfig used = config();
        used.destDir = wanted.destDir;
        // Not awaited, so the status below does not wait for LINE. The report takes its arguments
        // by value and swallows its own errors.
        m_runner->report(used, result);

        const bool failed = !result.errors.isEmpty();
        m_context.showStatus(
            QString("สำรองข้อมูล Express สำเร็จ %1 บริษัท (%2)").arg(result.okCount).arg(result.sizeText()) +
                (failed ? QString(" · ไม่สำเร็จ %1").arg(result.errors.size()) : QString()),
            failed);
    } catch (const std::exception &error) {
        m_context.showError("สำรองข้อมูลไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

void BackupLinePageState::takeLineFields(BackupLineConfig &config) const
{
    config.lineChannelToken = token.trimmed();
    config.lineTargetId = target.trimmed();
}

void BackupLinePageState::saveLineSettings()
{
    m_context.applySettings([this](AppSettings &settings) { takeLineFields(settings.backupLineConfig); });
    m_context.showStatus("บันทึกการตั้งค่า LINE OA แล้ว");
}

QCoro::Task<> BackupLinePageState::push(const QString &text) const
{
    return pushLineText(m_context.environment().lineAddress, token, text, target);
}

QCoro::Task<> BackupLinePageState::sendTestMessage()
{
    const auto self = keepAlive();
    const BusyScope busy(*this);
    // Stores the fields first, so that a successful test speaks for the same token and target that
    // later backup reports will use.
    saveLineSettings();
    try {
        co_await push("✅ ทดสอบการเชื่อมต่อ LINE OA จากโปรแกรม Kavolin (Kavolin) สำเร็จ!");
        m_context.showStatus("ส่งข้อความทดสอบเข้า LINE OA สำเร็จแล้ว!");
    } catch (const std::exception &error) {
        m_context.showError("ส่งข้อความ LINE ไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

QCoro::Task<> BackupLinePageState::sendTaxCard()
{
    const auto self = keepAlive();
    if (!hasFolder())
        co_return m_context.showError("กรุณาเลือกโฟลเดอร์บริษัท Express ก่อนส่งการ์ดสรุปยอดภาษี");

    const BusyScope busy(*this);
    const QDate today = m_context.environment().today();
    const QString period = formatPeriod(today.year(), today.month());
    try {
        const FirmTaxSummary summary = co_await m_context.engine().firmSummary(dataDir(), period);
        // The summary can carry its error as a value. Throwing it leads to the same message as a
        // failed call, and keeps an incomplete card from being sent.
        if (summary.error)
            throw Error(*summary.error);
        co_await push(summary.taxCardText());
        m_context.showStatus("ส่งการ์ดสรุปยอดภาษีงวด " + period + " เข้า LINE OA สำเร็จ!");
    } catch (const std::exception &error) {
        m_context.showError("ส่งการ์ดสรุปยอดภาษีไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

} // namespace kavolin
