// The health check of the connected company, and its tax-audit radar for one month.
#pragma once

#include "app/foundation/page_state.h"
#include "app/tax/tax_tools_state.h"

namespace kavolin {

/// Results are read from the caches of TaxToolsState, so each shows only under its own company and month.
class HealthCheckPageState : public PageState {
public:
    enum Tab { Health, Radar };

    /// What only this page needs of the main window.
    struct Hooks {
        std::function<bool()> takeAutoRun;
        std::function<void()> onHealthCheckDone;
    };

    HealthCheckPageState(PageContext &context, TaxToolsState &taxTools, Hooks hooks);

    /// Starts a check if the main window asks for one and the company has no result yet.
    void autoRun();

    Tab tab() const { return m_tab; }
    void selectTab(Tab tab) { update(m_tab, tab); }
    /// Each tab remembers its own.
    int selectedCategory() const { return m_selectedCategories[m_tab]; }
    void selectCategory(int category) { update(m_selectedCategories[m_tab], category); }

    int year() const { return m_year; }
    int month() const { return m_month; }
    void selectYear(int year) { update(m_year, year); }
    void selectMonth(int month) { update(m_month, month); }
    QString periodYm() const;

    std::shared_ptr<const HealthCheckResult> healthResult() const;
    std::shared_ptr<const RadarResult> radarResult() const;
    /// What the dashboard has read of this company, unless that failed.
    std::optional<FirmTaxSummary> firmSummary() const;
    bool isCheckingThisCompany() const { return busy() && m_checkedFolder == folderKey(dataDir()); }

    QCoro::Task<> runHealthCheck();
    QCoro::Task<> runRadarScan();
    QCoro::Task<> exportHealthWorkbook();
    QCoro::Task<> exportRadarWorkbook();

private:
    QCoro::Task<> exportWorkbook(FileRequest request, std::function<void(const QString &path)> write,
                                 QString successText);

    TaxToolsState &m_taxTools;
    Hooks m_hooks;
    Tab m_tab = Health;
    std::array<int, 2> m_selectedCategories{};
    int m_year;
    int m_month;
    std::optional<QString> m_checkedFolder; ///< Of the latest run, if that is a health check.
};

} // namespace kavolin
