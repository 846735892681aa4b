// One problem in the bills of an import, found by the server's validation or by the engine's preflight.
#pragma once

#include <QString>

namespace kavolin {

struct ValidationIssue {
    QString billRef; ///< One bill, up to three joined by ", ", or a word for a problem of no single bill.
    QString field;
    QString message; ///< Says what to correct.

    bool operator==(const ValidationIssue &) const = default;
};

} // namespace kavolin
