// Making the year-end working papers of the connected company.
#pragma once

#include "app/foundation/page_state.h"
#include "app/tax/auditor/auditor_workbook.h"

namespace kavolin {

class AuditorPackPageState : public PageState {
public:
    explicit AuditorPackPageState(PageContext &context);

    int year() const { return m_year; }
    void selectYear(int year) { update(m_year, year); }

    /// Of the last pack, while its company is the connected one.
    std::optional<AuditorPackSummary> summary() const;

    QCoro::Task<> generate();

private:
    int m_year;
    std::optional<AuditorPackSummary> m_summary;
    QString m_summaryFolder;
};

} // namespace kavolin
