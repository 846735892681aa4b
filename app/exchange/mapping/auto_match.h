// A first guess at which column of a foreign file holds which field.
#pragma once

#include "app/foundation/catalogue.h"

#include <QMap>

namespace kavolin {

/// Field to header, as the file spells it. A field without a match is absent; one header may serve several.
QMap<QString, QString> autoMatchColumns(const ExpressModule &module, const QStringList &headers);

} // namespace kavolin
