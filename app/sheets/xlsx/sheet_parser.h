// Turns the XML of a sheet, and that of the strings which all sheets share, into texts.
#pragma once

#include "app/sheets/sheet_rows.h"
#include "app/sheets/xlsx/cell_formats.h"

namespace kavolin::xlsx {

inline constexpr int maxRows = 1'048'576;
inline constexpr int maxColumns = 16'384;
inline constexpr int maxCellLength = 32'767;

/// What the rest of the workbook says about the cells of a sheet.
struct CellContext {
    QStringList sharedStrings;
    QList<CellFormat> formats;
    bool countsFrom1904 = false;
    bool calculatesOnOpening = false; ///< The results saved with its formulas are placeholders.
};

QStringList readSharedStrings(const Package &package, const QString &part);

SheetCells readSheet(const Package &package, const QString &part, const CellContext &context, qsizetype rowLimit);

} // namespace kavolin::xlsx
