// What the server is told after each engine job. It holds no company data.
#pragma once

#include <QString>

namespace kavolin {

struct UsageEvent {
    QString module = "UNKNOWN"; ///< The job's engine mode.
    QString action = "run";
    qint64 rowCount = 0;
    qint64 durationMs = 0;
    bool ok = false;
    QString errorCode; ///< Empty for none.
    bool isNetworkPath = false;
};

} // namespace kavolin
