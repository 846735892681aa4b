/*
 * Writes each record of an exported table as a row of text cells on one sheet, and returns the
 * number of data rows.
 */
#include "app/exchange/export/export_workbook.h"

#include "app/engine/engine_lines.h"
#include "app/sheets/workbook_writer.h"

namespace kavolin {

qsizetype writeExportWorkbook(const QString &text, const QString &path, const QString &sheetName)
{
    WorkbookWriter workbook("Cannot save Excel export");
    SheetWriter &sheet = workbook.addSheet(sheetName);
    qsizetype lines = 0;
    forEachRecord(text, [&](const QStringList &fields) {
        sheet.addTextRow(fields);
        ++lines;
    });
    workbook.save(path);
    // The first record is the heading: five records count as 4 rows, and none as 0 instead of -1.
    return std::max<qsizetype>(lines - 1, 0);
}

} // namespace kavolin
