// The firm's dashboard: its client companies, their figures of one month, and the checklist of closing that month.
#pragma once

#include "app/foundation/page_state.h"
#include "app/tax/firm/company_row.h"
#include "app/tax/tax_tools_state.h"

namespace kavolin {

class FirmDashboardPageState : public PageState {
public:
    struct PeriodChange {
        std::optional<QString> scope;
        std::optional<int> year;
        std::optional<int> month;
    };

    /// `taxToolsState` belongs to the main window, so the period, the filters and the figures outlive the page.
    FirmDashboardPageState(PageContext &context, TaxToolsState &taxToolsState);

    /// The page was left: a scan of all companies stops before the next one.
    void close() { m_shown = false; }

    const TaxToolsState &taxToolsState() const { return m_tools; }
    QString periodYm() const;
    QString monthLabel() const;
    QString scopeLabel() const;
    /// Forgets all figures, unless nothing changes.
    void changePeriod(const PeriodChange &change);

    /// Every company, in the stored order.
    QList<CompanyRow> companyRows() const;
    bool matchesFilter(const CompanyRow &row) const;
    void setStatusFilter(const QString &key) { update(m_tools.statusFilter, key); }
    void setSearchText(const QString &text) { update(m_tools.searchText, text); }

    void setTick(const SavedCompany &company, Tick tick, bool done);
    /// `answer` is the new note, or none when the user cancelled.
    QCoro::Task<> editNote(SavedCompany company, QCoro::Task<std::optional<QString>> answer);
    QCoro::Task<> exportTrackerWorkbook();

    // The list of companies and the scans, in firm_portfolio.cpp.
    QCoro::Task<> addCompany();
    QCoro::Task<> scanParentFolder();
    void removeCompany(const SavedCompany &company);
    QCoro::Task<> scanCompany(SavedCompany company);
    QCoro::Task<> scanAllCompanies();

    bool scanningAll() const { return m_scanningAll; }
    bool scanning() const { return m_scanningAll || m_scanningDir; }
    qsizetype scanProgress() const { return m_scanProgress; }
    qsizetype scanTotal() const { return m_scanTotal; }

private:
    const QList<SavedCompany> &companies() const { return m_context.settings().savedCompanies; }
    CompanyRow companyRow(const SavedCompany &company) const;
    bool isCurrent(const FirmTaxSummary &summary) const;
    std::optional<FirmTaxSummary> summaryFor(const SavedCompany &company) const;
    QString checklistKey(const SavedCompany &company) const;
    FirmChecklist checklistFor(const SavedCompany &company) const;
    void saveChecklistEntry(const SavedCompany &company, const FirmChecklist &entry);

    /// Gives the number of folders that were not in the list yet.
    qsizetype rememberCompanies(const QStringList &folders);
    /// Runs the job and keeps its summary. A failure is in the summary.
    QCoro::Task<FirmTaxSummary> fetchSummary(QString dataDir);
    void adoptNames(const QList<FirmTaxSummary> &summaries);

    TaxToolsState &m_tools;
    bool m_shown = true;
    bool m_scanningAll = false;
    std::optional<QString> m_scanningDir; ///< The folderKey of the company that is being scanned alone.
    qsizetype m_scanProgress = 0;
    qsizetype m_scanTotal = 0;
};

} // namespace kavolin
