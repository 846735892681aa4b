/*
 * Turns the saved companies into rows for the dashboard and stores what the user changes there.
 * Period, filters and figures are in m_tools, companies and checklists in the settings, while the
 * progress of a scan lives in this object. companyRow joins them through the key of the company's
 * folder, adding a summary only if it fits the chosen period. The coroutines first take keepAlive,
 * so that the state is still there when they go on after a co_await.
 */
#include "app/tax/firm/firm_dashboard_page_state.h"

#include "app/engine/engine_result.h"
#include "app/foundation/background.h"
#include "app/foundation/error.h"
#include "app/foundation/text_formats.h"
#include "app/tax/firm/closing_tracker.h"
#include "common/calendar.h"

namespace kavolin {

FirmDashboardPageState::FirmDashboardPageState(PageContext &context, TaxToolsState &taxToolsState)
    : PageState(context), m_tools(taxToolsState)
{
}

QString FirmDashboardPageState::periodYm() const
{
    return formatPeriod(m_tools.year, m_tools.month);
}

QString FirmDashboardPageState::monthLabel() const
{
    return formatMonthThai(m_tools.year, m_tools.month);
}

// With "YEAR" and 2025 this reads 2568. A mode that is neither "YEAR" nor "MONTH" counts as the
// whole database.
QString FirmDashboardPageState::scopeLabel() const
{
    if (m_tools.periodMode == "YEAR")
        return "ทั้งปี " + QString::number(m_tools.year + common::buddhistEraOffset);
    return m_tools.periodMode == "MONTH" ? "เฉพาะเดือนนี้" : "ทั้งฐานข้อมูล";
}

void FirmDashboardPageState::changePeriod(const PeriodChange &change)
{
    // `period` is a tuple of references into m_tools, so update writes all three fields through it
    // at once. `chosen` holds values, with the present one wherever the change is silent: a change
    // of month alone keeps scope and year.
    auto period = std::tie(m_tools.periodMode, m_tools.year, m_tools.month);
    const std::tuple chosen(change.scope.value_or(m_tools.periodMode), change.year.value_or(m_tools.year),
                            change.month.value_or(m_tools.month));
    if (chosen == period)
        return;

    // Empties the figures and remembers whether there were any, since the hint to scan again is of
    // use only then.
    const bool hadFigures = !std::exchange(m_tools.firmSummaries, {}).isEmpty();
    update(period, chosen);
    if (hadFigures) {
        // The labels are made after the update and so name the new period.
        m_context.showStatus("เปลี่ยนตัวกรองเป็น " + monthLabel() + " (" + scopeLabel() +
                             ") แล้ว — กด \"สแกนสถานะทุกบริษัท\" เพื่อดึงตัวเลขใหม่");
    }
}

// A period or scope that the summary leaves empty fits any choice.
bool FirmDashboardPageState::isCurrent(const FirmTaxSummary &summary) const
{
    return (summary.periodYm.isEmpty() || summary.periodYm == periodYm()) &&
           (summary.scope.isEmpty() || summary.scope == m_tools.periodMode);
}

std::optional<FirmTaxSummary> FirmDashboardPageState::summaryFor(const SavedCompany &company) const
{
    const auto found = m_tools.firmSummaries.constFind(folderKey(company.dataDir));
    // The first test guards the second: `found` may be read only when it isn't the end.
    return found != m_tools.firmSummaries.cend() && isCurrent(*found) ? std::optional(*found) : std::nullopt;
}

CompanyRow FirmDashboardPageState::companyRow(const SavedCompany &company) const
{
    // With no scan of a single company running, m_scanningDir is empty and equals no key, so no
    // row shows as being scanned.
    const bool scanningThis = m_scanningDir == folderKey(company.dataDir);
    return {.company = company,
            .summary = summaryFor(company),
            .checklist = checklistFor(company),
            .monthLabel = monthLabel(),
            .connected = sameDataDir(company.dataDir, dataDir()),
            .scanning = scanningThis,
            .canScan = !m_scanningAll && !scanningThis};
}

QList<CompanyRow> FirmDashboardPageState::companyRows() const
{
    QList<CompanyRow> rows;
    for (const SavedCompany &company : companies())
        rows << companyRow(company);
    return rows;
}

// The search and the status filter must both let a row through. Blank search text is contained in
// every string and hides nothing.
bool FirmDashboardPageState::matchesFilter(const CompanyRow &row) const
{
    const auto holdsSearch = [needle = m_tools.searchText.trimmed()](const QString &text) {
        return text.contains(needle, Qt::CaseInsensitive);
    };
    if (std::ranges::none_of(QStringList{row.company.name, row.displayName(), row.company.dataDir, row.checklist.note},
                             holdsSearch))
        return false;

    if (m_tools.statusFilter == "open")
        return !row.checklist.doneClose;
    if (m_tools.statusFilter == "unclaimed")
        return row.hasUnclaimedVat();
    // Lets all rows through for "all" and for any key not handled above.
    return m_tools.statusFilter != "issues" || row.hasIssues();
}

// One entry for each company and month, so switching the month shows another checklist and
// switching back brings the first one again. Entries already stored are found only while this
// format stays the same.
QString FirmDashboardPageState::checklistKey(const SavedCompany &company) const
{
    return folderKey(company.dataDir) + '|' + periodYm();
}

FirmChecklist FirmDashboardPageState::checklistFor(const SavedCompany &company) const
{
    // A month without an entry gives a default checklist and stores nothing.
    return m_context.settings().firmChecklists.value(checklistKey(company));
}

// Replaces the whole entry. Callers must start from checklistFor, or they would wipe the note or
// the other ticks.
void FirmDashboardPageState::saveChecklistEntry(const SavedCompany &company, const FirmChecklist &entry)
{
    m_context.applySettings([&](AppSettings &settings) { settings.firmChecklists[checklistKey(company)] = entry; });
}

void FirmDashboardPageState::setTick(const SavedCompany &company, Tick tick, bool done)
{
    FirmChecklist entry = checklistFor(company);
    entry.*tick = done;
    saveChecklistEntry(company, entry);
}

// The company is taken by value, since a reference would not last until the dialog is answered.
QCoro::Task<> FirmDashboardPageState::editNote(SavedCompany company, QCoro::Task<std::optional<QString>> answer)
{
    const auto self = keepAlive();
    const std::optional<QString> note = co_await answer;
    if (!note)
        co_return;
    // Read only after the answer, so that ticks set in the meantime aren't overwritten with old
    // ones.
    FirmChecklist entry = checklistFor(company);
    entry.note = note->trimmed();
    saveChecklistEntry(company, entry);
}

QCoro::Task<> FirmDashboardPageState::exportTrackerWorkbook()
{
    const auto self = keepAlive();
    if (companies().isEmpty())
        co_return;
    const auto path = co_await m_context.dialogs().saveFile(
        {"ส่งออกตารางติดตามปิดงบสำนักงานบัญชี (.xlsx)", {"xlsx"}, "FirmClosingTracker_" + periodYm() + ".xlsx"});
    if (!path)
        co_return;

    try {
        // The rows are gathered here, before the background work starts, and only the writing is
        // left to it. All companies are exported, whatever the filter shows.
        co_await inBackground(writeTrackerWorkbook, companyRows(), monthLabel(), *path);
        m_context.showStatus("ส่งออกตารางติดตามปิดงบ Excel สำเร็จ: " + *path);
    } catch (const std::exception &error) {
        m_context.showError("ส่งออก Excel ไม่สำเร็จ: " + friendlyEngineError(error));
    }
}

} // namespace kavolin
