// The main window's company: connecting its folder, and its restore points.
#include "app/company/restore/restore_points.h"
#include "app/engine/engine_result.h"
#include "app/foundation/background.h"
#include "app/foundation/text_formats.h"
#include "app/shell/shell_state.h"

namespace kavolin {

// A cancelled dialog yields no folder and leaves the present company as it is.
QCoro::Task<> ShellState::chooseDataFolder()
{
    const auto self = shared_from_this();
    const auto folder = co_await dialogs().chooseFolder("เลือกโฟลเดอร์เก็บข้อมูลบริษัทใน Express (เช่น DATA01)");
    if (folder)
        co_await connectDataFolder(*folder);
}

QCoro::Task<> ShellState::connectDataFolder(QString folder)
{
    return connectFolder(std::move(folder), true);
}

// Leaves out the progress and success messages, so the result of the write stays in the banner.
QCoro::Task<> ShellState::reconnectAfterWrite(QString folder)
{
    return connectFolder(std::move(folder), false);
}

// Scans the folder, remembers it, then prunes and lists its restore points. Failures are caught
// here and shown, so callers go on normally after awaiting it.
QCoro::Task<> ShellState::connectFolder(QString folder, bool announce)
{
    const auto self = shared_from_this();
    if (!m_shown)
        co_return;
    // Each call takes a number, and a newer call or a logout makes it out of date. If A takes 1
    // and B then takes 2, A finds 1 != 2 after its wait and drops its result.
    const auto overtaken = [this, mine = ++m_connectsBegun] { return mine != m_connectsBegun || !m_shown; };

    // Nothing of the previous company may serve a job of this one.
    if (folder != m_dataDir) {
        // Connecting the same folder again skips this, so the old scan and points stay visible
        // until the new ones arrive.
        m_dataDir = folder;
        m_companyScan.reset();
        m_restorePoints.clear();
        emit dataDirChanged();
    }
    // Released when the coroutine ends, by whichever way out.
    const auto busy = holdBusy();
    if (announce)
        setBanner("กำลังเชื่อมต่อโฟลเดอร์ Express และอ่านงวดบัญชี/เล่มเอกสาร...", false);

    try {
        const ScanResult scan = co_await m_engineRunner.scanCompany(folder);
        if (overtaken())
            co_return;
        // Comes after the scan, so a folder that could not be read is not remembered.
        applySettings([&](AppSettings &settings) {
            settings.rememberCompany(folder);
            settings.expressDataDir = folder;
        });

        // Pruning goes first so that the list does not name points that were just removed.
        const int pruned = co_await inBackground(pruneRestorePoints, folder, m_environment.now());
        const QList<RestorePoint> points = co_await inBackground(listRestorePoints, folder);
        if (overtaken())
            co_return;
        m_companyScan = scan;
        m_restorePoints = points;
        emit companyScanned();
        if (pruned > 0)
            logActivity(QString("🧹 ล้างไฟล์สำรองเก่าเกิน 14 วันออกอัตโนมัติ %1 ชุด").arg(pruned));
        if (announce)
            showStatus("เชื่อมต่อโฟลเดอร์ Express สำเร็จ — เลือกเมนูทางซ้ายเพื่อนำเข้าหรือส่งออกข้อมูลได้เลย");
    } catch (const std::exception &error) {
        if (!overtaken())
            showError("ไม่สามารถเชื่อมต่อโฟลเดอร์นี้ได้: " + friendlyEngineError(error));
    }
}

QCoro::Task<> ShellState::openCompany(QString folder, QString moduleKey)
{
    const auto self = shared_from_this();
    if (!sameDataDir(folder, m_dataDir))
        co_await connectDataFolder(folder);
    m_healthAutoRun = moduleKey == "health_check";
    openModule(moduleKey);
}

// Dates of eight digits sort as text in calendar order: 20260315 lies between 20260101 and
// 20261231. If the current year is unknown the answer is true, while a next year with incomplete
// dates just does not match.
bool ShellState::isTodayInOpenPeriod() const
{
    if (!m_companyScan || m_companyScan->currentYearStart.size() != 8 || m_companyScan->currentYearEnd.size() != 8)
        return true;
    const auto holdsToday = [today = formatYmd(m_environment.today())](const QString &start, const QString &end) {
        return start.size() == 8 && end.size() == 8 && start <= today && today <= end;
    };
    return holdsToday(m_companyScan->currentYearStart, m_companyScan->currentYearEnd) ||
           holdsToday(m_companyScan->nextYearStart, m_companyScan->nextYearEnd);
}

QCoro::Task<> ShellState::refreshRestorePoints()
{
    const auto self = shared_from_this();
    const QString folder = m_dataDir;
    const QList<RestorePoint> points = co_await inBackground(listRestorePoints, folder);
    // Another company may have been connected during the wait, and this list would not belong to
    // it.
    if (folder == m_dataDir) {
        m_restorePoints = points;
        emit changed();
    }
}

QCoro::Task<> ShellState::restoreWithConfirmation(RestorePoint point, QCoro::Task<bool> confirmation)
{
    const auto self = shared_from_this();
    const QString folder = m_dataDir;
    // The folder was noted before the question was asked; an answer given after a change of
    // company must not restore into the new one.
    if (!co_await confirmation || folder.isEmpty() || folder != m_dataDir)
        co_return;

    const auto busy = holdBusy();
    try {
        const QString safety = co_await inBackground(restoreFromPoint, folder, point, m_environment.now());
        logActivity("♻️ กู้คืนข้อมูลจาก " + point.name + " สำเร็จ (สำรองชุดก่อนหน้าไว้ที่ " + safety + ")");
        showStatus("กู้คืนข้อมูลสำรองวันที่ " + formatRestorePointTime(point) + " สำเร็จเรียบร้อยแล้ว!");
        if (folder == m_dataDir)
            co_await reconnectAfterWrite(folder);
        // Skips the refresh below, which serves the failed case. It stands after the handler
        // because C++ does not allow co_await inside a catch block.
        co_return;
    } catch (const std::exception &error) {
        showError("กู้คืนข้อมูลไม่สำเร็จ: " + friendlyEngineError(error));
    }
    // A restore that stopped half way is undone from its safety point, so that one must be in the list.
    co_await refreshRestorePoints();
}

} // namespace kavolin
