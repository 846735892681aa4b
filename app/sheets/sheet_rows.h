// A sheet or a CSV file as a grid of texts.
#pragma once

#include <QStringList>

namespace kavolin {

/// Every text is trimmed. Rows may differ in length: read a cell with `row.value(column)`, which is empty beyond the
/// end.
using SheetRows = QList<QStringList>;

} // namespace kavolin
