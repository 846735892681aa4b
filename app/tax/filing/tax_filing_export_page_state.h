// The RD Prep page's month, its three exports and their last results.
#pragma once

#include "app/foundation/page_state.h"
#include "app/tax/filing/rd_prep_writer.h"

namespace kavolin {

class TaxFilingExportPageState : public PageState {
public:
    explicit TaxFilingExportPageState(PageContext &context);

    int year() const { return m_year; }
    int month() const { return m_month; }
    void setYear(int year) { update(m_year, year); }
    void setMonth(int month) { update(m_month, month); }
    /// "202401".
    QString periodCode() const;
    /// "มกราคม 2567".
    QString periodLabel() const;

    const std::optional<WhtExportResult> &pnd3Result() const { return m_results.pnd3; }
    const std::optional<WhtExportResult> &pnd53Result() const { return m_results.pnd53; }
    const std::optional<Pp30ExportResult> &pp30Result() const { return m_results.pp30; }

    /// The form is "PND3" or "PND53".
    QCoro::Task<> exportWht(QString form);
    QCoro::Task<> exportPp30();

private:
    /// Of the connected company.
    struct Results {
        std::optional<WhtExportResult> pnd3;
        std::optional<WhtExportResult> pnd53;
        std::optional<Pp30ExportResult> pp30;
    };

    int m_year;
    int m_month;
    Results m_results;
};

} // namespace kavolin
