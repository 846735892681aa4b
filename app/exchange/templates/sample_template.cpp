/*
 * Builds a module's sample workbook from its field guides: a row of headers and a row of examples
 * below it. Also forms the key under which the choice of hidden columns is kept, so that each
 * company and module has its own.
 */
#include "app/exchange/templates/sample_template.h"

#include "app/exchange/guide/field_guide.h"
#include "app/platform/paths.h"
#include "app/sheets/excel_rows.h"
#include "app/sheets/workbook_writer.h"

namespace kavolin {
namespace {

Cell headerCell(const FieldGuideEntry &guide)
{
    return textCell(guide.field, {.bold = true, .color = 0xFFFFFF, .background = guide.required ? 0xB91C1C : 0x334155});
}

} // namespace

// Without a folder the key starts with a fixed word, as in "default|sales_invoice".
QString hiddenColumnsKey(const QString &dataDir, const ExpressModule &module)
{
    return (dataDir.isEmpty() ? "default" : baseName(dataDir)) + '|' + module.key;
}

void writeSampleTemplate(const ExpressModule &module, const QString &path, const ScanResult &scan,
                         const QStringList &hiddenNames)
{
    CellRow headers;
    QStringList examples;
    for (const FieldGuideEntry &guide : fieldGuidesOf(module, scan)) {
        // Skipped before either list grows, since headers and examples are matched by position
        // alone; an example without its header would shift the rest by one column.
        if (!guide.required && hiddenNames.contains(guide.field))
            continue;
        headers.append(headerCell(guide));
        // The marker for a field best left empty becomes an empty cell, which still holds its
        // place in the row.
        examples.append(guide.example == leaveEmptyExample ? QString() : guide.example);
    }

    WorkbookWriter workbook("Cannot generate Excel template");
    SheetWriter &sheet = workbook.addSheet(ExcelRows::importSheetName);
    sheet.addRow(headers);
    sheet.addTextRow(examples);
    workbook.save(path);
}

} // namespace kavolin
