// The sample workbook of a module, which can be filled in and imported without a column mapping, and the optional
// columns that a company chooses to leave out of it.
#pragma once

#include "app/foundation/catalogue.h"
#include "app/foundation/scan_result.h"

namespace kavolin {

/// Under which key the settings keep a module's hidden columns: "DATA01|sales_invoice". `dataDir` may be empty.
QString hiddenColumnsKey(const QString &dataDir, const ExpressModule &module);

/// The column names, required ones in red, above one row of examples from the scan, which may be an empty one.
/// `hiddenNames` are in lower case; a required column is written even so.
void writeSampleTemplate(const ExpressModule &module, const QString &path, const ScanResult &scan,
                         const QStringList &hiddenNames);

} // namespace kavolin
