// The heading row of the dashboard's table, which also knows how wide each column is.
#pragma once

#include "app/widgets/data_table.h"

#include <QHeaderView>

namespace kavolin {

class CompanyHeader : public QHeaderView {
public:
    CompanyHeader();

    /// One for each CompanyColumn. The shortcuts share one heading.
    static QList<TableColumn> columns();
    /// Where the text of a heading or a cell stands.
    static QRect textArea(const QRect &cell, Qt::Alignment alignment);

    /// Gives the name's column what the others leave. The table scrolls sideways when that is too little.
    void sizeSections();
    void setScopeLabel(const QString &scopeLabel);
    /// The height is fixed and sizeSections sets the widths, so the headings decide nothing: measuring their texts at
    /// each layout of the table was a good part of opening the dashboard.
    QSize sizeHint() const override { return {length(), height()}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    QString m_scopeLabel;
};

} // namespace kavolin
