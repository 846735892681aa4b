// The dashboard's table, a row for each company. Rows are painted, so a long list costs no more than a short one.
#pragma once

#include "app/tax/firm/company_row.h"
#include "app/widgets/data_table.h"

#include <QTimer>

namespace kavolin {

class CompanyHeader;

class CompanyTable : public DataTable {
public:
    /// `onPressed` hears only of cells that can be pressed.
    explicit CompanyTable(std::function<void(const CompanyRow &, CompanyColumn)> onPressed);

    void setCompanies(const QList<CompanyRow> &rows, const QString &scopeLabel);
    const CompanyRow &companyAt(int row) const { return m_rows[row]; }
    CompanyCell cellAt(const QModelIndex &index) const;

    QSize sizeHint() const override;

protected:
    /// The first click may have taken its row away, and the second must not hit the company that moved up.
    void mouseDoubleClickEvent(QMouseEvent *) override {}

private:
    CompanyHeader *m_header;
    QList<CompanyRow> m_rows;
    QTimer m_spinner;
};

} // namespace kavolin
