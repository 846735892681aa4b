// Asks which optional columns a module's sample workbook should leave out.
#pragma once

#include "app/foundation/catalogue.h"
#include "app/foundation/scan_result.h"

#include <QCoroTask>

class QWidget;

namespace kavolin {

/// The hidden names in lower case, in the order in which they were hidden; none when the user cancels.
QCoro::Task<std::optional<QStringList>> askHiddenColumns(QWidget *owner, ExpressModule module, ScanResult scan,
                                                         QStringList hiddenNames);

} // namespace kavolin
