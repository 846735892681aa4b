// The dashboard's list of client companies: adding to it, and scanning it.
#include "app/engine/engine_runner.h"
#include "app/foundation/background.h"
#include "app/foundation/error.h"
#include "app/platform/paths.h"
#include "app/tax/firm/firm_dashboard_page_state.h"

#include <QFileInfo>

namespace kavolin {

namespace {

// One of the two tables is enough. Both spellings are tried because a file system may tell upper
// from lower case.
bool isCompanyFolder(const QString &folder)
{
    return std::ranges::any_of(QStringList{"ISINFO.DBF", "isinfo.dbf", "ISRUN.DBF", "isrun.dbf"},
                               [&](const QString &table) { return QFileInfo(joinPath(folder, table)).isFile(); });
}

// Looks at the direct children of `parent` only and doesn't go deeper. It runs in the background,
// so it touches no state and reports trouble by throwing, which scanParentFolder turns into a
// message.
QStringList companyFoldersIn(const QString &parent)
{
    QStringList folders;
    std::error_code failure;
    // Opening and advancing report into `failure` instead of throwing, and the condition checks it
    // before the entry is read.
    for (std::filesystem::directory_iterator entry(toFsPath(parent), failure); !failure && entry != end(entry);
         entry.increment(failure)) {
        // The path is put together from `parent` as it was chosen and the name of the entry. Plain
        // files drop out here too, as no table can lie inside them.
        if (const QString folder = joinPath(parent, fromFsPath(entry->path().filename())); isCompanyFolder(folder))
            folders << folder;
    }
    // A failure halfway discards what was found so far, so the caller never takes part of a list
    // for the whole.
    if (failure)
        throw Error("อ่านโฟลเดอร์ " + parent + " ไม่ได้ (" + QString::fromLocal8Bit(failure.message().c_str()) + ")");
    return folders;
}

} // namespace

qsizetype FirmDashboardPageState::rememberCompanies(const QStringList &folders)
{
    const auto remember = [&](AppSettings &settings) {
        for (const QString &folder : folders)
            settings.rememberCompany(folder);
    };
    // The folders are first added to a copy. With 40 companies saved and 5 folders of which 3 are
    // new, the copy has 43 and `added` is 3; with none new, the settings aren't touched at all.
    AppSettings trial = m_context.settings();
    remember(trial);
    // Has to be worked out before applySettings, because companies() is the live list and would
    // have grown by then.
    const qsizetype added = trial.savedCompanies.size() - companies().size();
    if (added > 0)
        m_context.applySettings(remember);
    return added;
}

QCoro::Task<> FirmDashboardPageState::addCompany()
{
    const auto self = keepAlive();
    const auto folder = co_await m_context.dialogs().chooseFolder("เลือกโฟลเดอร์บริษัทลูกค้า Express");
    if (!folder)
        co_return;
    // Only one folder was passed, so zero means that it was in the list before.
    m_context.showStatus(rememberCompanies({*folder}) == 0
                             ? "บริษัทนี้อยู่ในรายชื่ออยู่แล้ว"
                             : "เพิ่มบริษัท \"" + baseName(*folder) + "\" เข้ารายชื่อสำนักงานบัญชีแล้ว");
}

QCoro::Task<> FirmDashboardPageState::scanParentFolder()
{
    const auto self = keepAlive();
    const auto parent =
        co_await m_context.dialogs().chooseFolder("เลือกโฟลเดอร์แม่ที่เก็บโฟลเดอร์ลูกค้า Express ทั้งหมด (เช่น Z:\\ExpressI)");
    if (!parent)
        co_return;

    try {
        // Only the walk through the folders runs in the background. An error thrown there comes
        // out of the co_await and is caught below.
        const qsizetype added = rememberCompanies(co_await inBackground(companyFoldersIn, *parent));
        m_context.showStatus(added == 0 ? "ไม่พบบริษัทลูกค้าใหม่ในโฟลเดอร์นี้ (หรือเพิ่มครบแล้ว)"
                                        : QString("พบและเพิ่มบริษัทลูกค้า Express ใหม่ทั้งหมด %1 บริษัท").arg(added));
    } catch (const std::exception &error) {
        m_context.showError("สแกนโฟลเดอร์แม่ไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

void FirmDashboardPageState::removeCompany(const SavedCompany &company)
{
    // The folder is copied because `company` may refer to an entry of the very list that is being
    // shortened. Checklists and figures aren't touched here, so they are found again if the folder
    // is added later in the same period.
    m_context.applySettings([folder = company.dataDir](AppSettings &settings) {
        settings.savedCompanies.removeIf([&](const SavedCompany &saved) { return sameDataDir(saved.dataDir, folder); });
    });
}

QCoro::Task<FirmTaxSummary> FirmDashboardPageState::fetchSummary(QString dataDir)
{
    // Kept from before the wait, since m_tools may hold another scope once the engine answers.
    const QString scope = m_tools.periodMode;
    FirmTaxSummary summary = co_await m_context.engine().firmSummary(dataDir, periodYm(), scope);
    // A failed summary is marked with the scope it was asked for, so that isCurrent can judge it:
    // asked with "MONTH" and answered after a switch to "YEAR", it is not stored.
    if (summary.error)
        summary.scope = scope;
    // The period may have been changed meanwhile, and the company scanned for the new one.
    if (isCurrent(summary))
        m_tools.firmSummaries[folderKey(dataDir)] = summary;
    // Returned even when it wasn't stored, as the callers still need the name and the error.
    co_return summary;
}

void FirmDashboardPageState::adoptNames(const QList<FirmTaxSummary> &summaries)
{
    QMap<QString, QString> names;
    for (const FirmTaxSummary &summary : summaries) {
        if (!summary.companyName.isEmpty())
            names[folderKey(summary.dataDir)] = summary.companyName;
    }
    const auto takesName = [&](const SavedCompany &saved) {
        // A saved name equal to the folder's own name counts as not yet known. A company saved as
        // "ABC" from a folder "ABC" takes the name found by the scan, while one with another name
        // keeps it.
        return saved.name == baseName(saved.dataDir) && names.contains(folderKey(saved.dataDir));
    };
    // Looks first, so that a scan that brings no new names doesn't write the settings.
    if (std::ranges::none_of(companies(), takesName))
        return;
    m_context.applySettings([&](AppSettings &settings) {
        for (SavedCompany &saved : settings.savedCompanies) {
            if (takesName(saved))
                saved.name = names[folderKey(saved.dataDir)];
        }
    });
}

QCoro::Task<> FirmDashboardPageState::scanCompany(SavedCompany company)
{
    const auto self = keepAlive();
    // Only one scan runs at a time. There is no co_await between this check and the setting of
    // m_scanningDir, so a second press can't slip in between.
    if (scanning())
        co_return;
    // The month can be changed during the wait, and the message must name the one that was
    // scanned.
    const QString month = monthLabel();
    update(m_scanningDir, folderKey(company.dataDir));
    const FirmTaxSummary summary = co_await fetchSummary(company.dataDir);
    // Cleared before the names and messages, so the company no longer counts as being scanned,
    // whether it went well or not.
    update(m_scanningDir, std::nullopt);

    adoptNames({summary});
    const QString name = summary.companyName.isEmpty() ? company.name : summary.companyName;
    if (summary.error)
        m_context.showError("สแกนบริษัท \"" + name + "\" ไม่สำเร็จ: " + friendlyEngineError(*summary.error));
    else
        m_context.showStatus("อัปเดตสถานะ \"" + name + "\" งวด " + month + " แล้ว");
}

QCoro::Task<> FirmDashboardPageState::scanAllCompanies()
{
    const auto self = keepAlive();
    if (scanning())
        co_return;
    // A copy, because companies can be removed from the settings while the loop is waiting.
    const QList<SavedCompany> list = companies();
    if (list.isEmpty())
        co_return m_context.showError("ยังไม่มีรายชื่อบริษัทลูกค้า กด \"เพิ่มบริษัท\" หรือ \"สแกนโฟลเดอร์แม่\" ก่อน");

    const QString month = monthLabel();
    m_scanningAll = true;
    m_scanTotal = list.size();
    QList<FirmTaxSummary> summaries;
    QStringList failures;
    for (const SavedCompany &company : list) {
        // close() clears the flag when the page is left. The company being scanned at that moment
        // is still finished, and its figures are kept.
        if (!m_shown)
            break;
        // Counts the company about to start, so the first one shows as 1 and not 0.
        update(m_scanProgress, summaries.size() + 1);
        const FirmTaxSummary summary = co_await fetchSummary(company.dataDir);
        summaries << summary;
        // One failure doesn't stop the loop. It is noted under the saved name, and the next
        // company follows.
        if (summary.error)
            failures << '"' + company.name + "\": " + friendlyEngineError(*summary.error);
    }
    update(m_scanningAll, false);
    // Done once for the whole run, so the settings are written at most one time and not for each
    // company. Names found before an early stop are kept as well.
    adoptNames(summaries);

    const auto scanned = QString::number(summaries.size());
    if (!failures.isEmpty()) {
        // Failures are reported ahead of an early stop, and only the first is spelled out. Passing
        // all three texts to one arg() fills them in a single pass, so a "%1" inside a name or an
        // error stays as it is.
        m_context.showError(QString("เกิดข้อผิดพลาดระหว่างสแกน: ไม่สำเร็จ %1 จาก %2 บริษัท — %3")
                                .arg(QString::number(failures.size()), scanned, failures.first()));
    } else if (summaries.size() < list.size()) {
        // Fewer summaries than companies means the loop was left early, which happens only when
        // the page was closed. Left during the 12th of 40, it reports 12 of 40.
        m_context.showStatus(QString("หยุดสแกนสถานะปิดงบ %1 เพราะออกจากหน้านี้ (สแกนแล้ว %2 จาก %3 บริษัท)")
                                 .arg(month, scanned, QString::number(list.size())));
    } else {
        m_context.showStatus("สแกนสถานะปิดงบ " + month + " ครบทั้ง " + scanned + " บริษัทแล้ว");
    }
}

} // namespace kavolin
