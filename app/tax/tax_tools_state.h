// What the tax tools remember while the user is on other pages. The main window owns it.
#pragma once

#include "app/engine/firm_summary.h"
#include "app/engine/health_check.h"
#include "app/engine/radar.h"

#include <memory>

namespace kavolin {

struct TaxToolsState {
    // The firm dashboard's period and filters.
    int year = 0;
    int month = 0;
    QString periodMode = "MONTH";
    QString statusFilter = "all";
    QString searchText;

    QMap<QString, FirmTaxSummary> firmSummaries;                           ///< By folderKey.
    QMap<QString, std::shared_ptr<const HealthCheckResult>> healthResults; ///< By folderKey.
    QMap<QString, std::shared_ptr<const RadarResult>> radarResults;        ///< By radarKey.
};

inline QString folderKey(const QString &dataDir)
{
    return dataDir.toLower();
}

inline QString radarKey(const QString &dataDir, const QString &periodYm)
{
    return folderKey(dataDir) + '|' + periodYm;
}

} // namespace kavolin
