// A health check or a radar scan in the words of the screen: a score, and four categories with their rows.
#pragma once

#include "app/engine/health_check.h"
#include "app/engine/radar.h"

namespace kavolin {

struct FirmTaxSummary;

struct FindingColumn {
    enum Kind { Text, Date, Amount, Count, Expiry };

    QString title;
    int width = 0; ///< With 0 it takes what the others leave.
    Kind kind = Text;

    QString cellText(const QString &field) const;
};

struct FindingCategory {
    QString title;
    qint64 count = 0;
    QString unit;
    QString caption;
    QString heading; ///< Of its table.
    QList<FindingColumn> columns;
    FindingRows rows;
};

struct FindingsReport {
    int score = 0;
    QString scoreLabel;
    QString title;
    QString subtitle;
    QString note;
    QList<FindingCategory> categories;
    QString allClear;            ///< Follows the heading of a category without rows.
    bool tellsOfCutRows = false; ///< A line under a long table says where the rest is.
};

FindingsReport healthReport(const HealthCheckResult &result);
FindingsReport radarReport(const RadarResult &result, int year, int month);

/// The health categories as far as the dashboard knows them, while their rows are being read.
QList<FindingCategory> pendingHealthCategories(const FirmTaxSummary &summary);

} // namespace kavolin
