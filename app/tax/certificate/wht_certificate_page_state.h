// The certificate page's filters, the records that were fetched, which of them are ticked, and the PDF runs.
#pragma once

#include "app/foundation/page_state.h"
#include "app/tax/certificate/wht_certificate_pdf.h"

#include <set>

namespace kavolin {

class WhtCertificatePageState : public PageState {
public:
    explicit WhtCertificatePageState(PageContext &context);

    // The filters take effect at the next fetch.
    int year() const { return m_year; }
    int month() const { return m_month; }
    bool allPeriods() const { return m_allPeriods; }
    /// "ALL", "PND3" or "PND53".
    const QString &formFilter() const { return m_formFilter; }
    void setYear(int year) { update(m_year, year); }
    void setMonth(int month) { update(m_month, month); }
    void setAllPeriods(bool all) { update(m_allPeriods, all); }
    void setFormFilter(const QString &form) { update(m_formFilter, form); }
    /// "202612"; empty for all periods.
    QString periodYm() const;

    const QList<WhtCertificateData> &rows() const { return m_rows; }
    const std::set<int> &selected() const { return m_selected; }
    QList<WhtCertificateData> selectedRows() const;
    void toggle(int row);
    void selectAll();
    void clearSelection() { update(m_selected, std::set<int>()); }

    const std::optional<WhtPdfResult> &lastPdfResult() const { return m_lastPdfResult; }

    QCoro::Task<> fetchCertificates();
    QCoro::Task<> generatePdfs(bool onePerFile);

private:
    void list(std::optional<CompanyInfo> payer, QList<WhtCertificateData> rows);
    FileDialogs::Answer askForDestination(bool onePerFile) const;

    int m_year;
    int m_month;
    bool m_allPeriods = false;
    QString m_formFilter = "ALL";
    std::optional<CompanyInfo> m_companyInfo;
    QList<WhtCertificateData> m_rows;
    std::set<int> m_selected;
    std::optional<WhtPdfResult> m_lastPdfResult;
};

} // namespace kavolin
