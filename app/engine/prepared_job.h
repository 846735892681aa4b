// A document as the server prepared it for the engine. A file may hold a hundred thousand, so each stays compact
// JSON, and only what the window shows is taken out.
#pragma once

#include "app/foundation/json_fwd.h"

#include <QByteArray>
#include <QString>

namespace kavolin {

struct PreparedJob {
    QByteArray json; ///< `bill_ref`, `mode`, `header` and `lines`.
    QString billRef;
    QString partyCode;    ///< The header's `cuscod`, else `supcod`, else `entitycode`.
    double netAmount = 0; ///< `netamt`.
    double netValue = 0;  ///< `netamt`, else `total`, else `amount`.
    double vatAmount = 0;

    static PreparedJob fromJson(const Json &job);
};

/// The same without a mode.
using PreparedBill = PreparedJob;

} // namespace kavolin
