// Where every import starts: the user's workbook or CSV file as rows of texts. These functions block, so the window
// calls them in the background.
#pragma once

#include "app/foundation/text_file.h"
#include "app/sheets/sheet_rows.h"

namespace kavolin::ExcelRows {

/// The sheet that an import looks for first.
inline constexpr auto importSheetName = "ImportData";

/// A ".csv" file as decodeTextFile reads it; of any other file the sheet "ImportData", else "SalesInvoices", else the
/// first.
SheetRows readSheetRows(const QString &path);

/// The same, with the cells whose formula has no saved result, which a CSV file never has. A CSV file is read in the
/// encoding that the user chose for it, if any.
SheetCells readSheetCells(const QString &path, std::optional<TextEncoding> encoding = std::nullopt);

/// The distinct non-empty texts of the first row, in column order.
QStringList readHeaders(const QString &path, std::optional<TextEncoding> encoding = std::nullopt);

/// Fields between separators, each of which may be quoted from its start; a quote elsewhere in a field is the
/// character itself, as Excel reads it ("24\" LED"). A blank row is kept, as Excel counts it, up to the
/// last row with a value; a line break in quotes stays in its field.
SheetRows parseCsv(QStringView text, char16_t separator = u',');

/// The form in which column names are compared.
inline QString normaliseHeader(const QString &text)
{
    return text.trimmed().toLower();
}

} // namespace kavolin::ExcelRows
