// The workbook of a module's export: the engine's table, row for row, as text.
#pragma once

#include <QString>

namespace kavolin {

/// Gives the number of rows below the column names.
qsizetype writeExportWorkbook(const QString &text, const QString &path, const QString &sheetName);

} // namespace kavolin
