// Asks which column of a foreign file, or which constant, stands for each field of a module.
#pragma once

#include "app/foundation/catalogue.h"
#include "app/foundation/scan_result.h"
#include "app/foundation/settings.h"

#include <QCoroTask>
#include <QDateTime>

#include <optional>

class QWidget;

namespace kavolin {

struct MappingRequest {
    ExpressModule module;
    QStringList headers;
    std::optional<MappingProfile> profile; ///< To start from.
    ScanResult scan;                       ///< An empty one when no folder has been scanned.
    QDateTime now;                         ///< Gives a new profile its id.
    bool dismissible = true;               ///< By a click beside the dialog.
};

struct MappingDialogResult {
    MappingProfile profile;
    bool save = false; ///< False when it is for this file only.
};

/// None when the user cancels. A profile that started from a preset gets an id of its own.
QCoro::Task<std::optional<MappingDialogResult>> askColumnMapping(QWidget *owner, MappingRequest request);

} // namespace kavolin
