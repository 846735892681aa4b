// A sheet or a CSV file as a grid of texts.
#pragma once

#include <QSet>
#include <QStringList>

namespace kavolin {

/// Every text is trimmed. Rows may differ in length: read a cell with `row.value(column)`, which is empty beyond the
/// end.
using SheetRows = QList<QStringList>;

/// The row and the column of a cell, from 0.
using CellPlace = std::pair<qsizetype, qsizetype>;

/// The texts of a sheet, and the cells among them that hold no value to read.
struct SheetCells {
    SheetRows rows;
    /// Cells whose formula has no saved result, as some programs that write workbooks leave it to Excel to work out,
    /// or whose workbook has Excel work out every formula anew when it opens, since their saved results are then
    /// placeholders. The text of such a cell is its formula, after a "=".
    QSet<CellPlace> uncalculated;
    /// Cells that hold one of Excel's error values, such as "#N/A", which is their text.
    QSet<CellPlace> errors;
    char16_t separator = 0; ///< Of a text file's fields; none for a workbook.
};

} // namespace kavolin
