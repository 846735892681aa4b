// The outcome of one job of a commit.
#pragma once

#include <QString>

namespace kavolin {

struct ImportReportRow {
    bool ok = false;
    QString billRef;
    QString docnum; ///< The number that Express gave; empty for a failed job.
    QString partyCode;
    double netAmt = 0;
    QString message;
    QString importedAt; ///< yyyy-MM-dd HH:mm:ss

    bool operator==(const ImportReportRow &) const = default;
};

} // namespace kavolin
