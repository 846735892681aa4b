// Sheets that list lines of an engine report, a field in each column.
#pragma once

#include "app/engine/report_lines.h"
#include "app/sheets/workbook_writer.h"

namespace kavolin {

struct ReportColumn {
    static Cell text(const QString &field) { return field; }
    static Cell decimal(const QString &field) { return decimalOrZero(field); }
    static Cell whole(const QString &field) { return wholeOrZero(field); }

    QString title;
    Cell (*cellOf)(const QString &field) = text;
};

class ReportSheet {
public:
    /// Adds the sheet with its heading row.
    ReportSheet(WorkbookWriter &workbook, const QString &name, QList<ReportColumn> columns);

    /// One field for each column.
    void addLine(const QStringList &fields);
    void addLines(const FindingRows &lines);
    SheetWriter &writer() const { return m_sheet; }

private:
    SheetWriter &m_sheet;
    QList<ReportColumn> m_columns;
};

} // namespace kavolin
