// Reads the output of a SCAN job.
#pragma once

#include "app/foundation/scan_result.h"

namespace kavolin {

/// Never fails: lines that it does not know are skipped.
ScanResult parseScanOutput(const QString &text);

} // namespace kavolin
