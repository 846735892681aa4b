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

/// The texts of a sheet, and the cells among them whose formula has no saved result, as some programs that write
/// workbooks leave it to Excel to work out. The text of such a cell is its formula, after a "=".
struct SheetCells {
    SheetRows rows;
    QSet<CellPlace> uncalculated;
    char16_t separator = 0; ///< Of a text file's fields; none for a workbook.
};

} // namespace kavolin
