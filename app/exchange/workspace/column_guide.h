// The card that explains each column of a module's import file.
#pragma once

#include "app/foundation/catalogue.h"
#include "app/foundation/scan_result.h"

class QWidget;

namespace kavolin {

/// Starts expanded; its head folds `table` away.
QWidget *buildColumnGuide(const ExpressModule &module, QWidget *table);

QWidget *buildColumnGuideTable(const ExpressModule &module, const ScanResult &scan);

} // namespace kavolin
