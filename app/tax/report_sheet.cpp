/*
 * Writes lines of text fields as sheet rows, passing each field through the converter of the
 * column at the same position. The constructor writes the headings, so they precede any line.
 */
#include "app/tax/report_sheet.h"

namespace kavolin {

ReportSheet::ReportSheet(WorkbookWriter &workbook, const QString &name, QList<ReportColumn> columns)
    : m_sheet(workbook.addSheet(name)), m_columns(std::move(columns))
{
    QStringList titles;
    // Reads the member because the parameter has been moved from.
    for (const ReportColumn &column : m_columns)
        titles << column.title;
    m_sheet.addTextRow(titles);
}

void ReportSheet::addLine(const QStringList &fields)
{
    CellRow cells;
    cells.reserve(m_columns.size());
    // value() gives an empty string past the end, so a short line still fills the row; surplus
    // fields are ignored.
    for (qsizetype index = 0; index < m_columns.size(); ++index)
        cells << m_columns[index].cellOf(fields.value(index));
    m_sheet.addRow(cells);
}

void ReportSheet::addLines(const FindingRows &lines)
{
    for (const QStringList &fields : lines)
        addLine(fields);
}

} // namespace kavolin
