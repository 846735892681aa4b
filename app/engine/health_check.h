// What a HEALTH_CHECK job found in a company's data, and the score that this earns.
#pragma once

#include "app/engine/report_lines.h"

#include <QDateTime>

namespace kavolin {

/// The counts are the engine's own; they are never derived from the rows.
struct HealthCheckResult {
    QString companyName;
    QString taxId;
    QDateTime checkedAt;
    qint64 negativeStockCount = 0;
    qint64 unpostedGlCount = 0;
    qint64 unclaimedVatCount = 0;
    double unclaimedVatAmount = 0;
    qint64 badTaxIdCount = 0;
    FindingRows negativeStockRows; ///< Item, name, warehouse, quantity.
    FindingRows unpostedGlRows;    ///< Side, document, date, party, net amount.
    FindingRows unclaimedVatRows;  ///< Document, invoice, date, supplier, base, VAT.
    FindingRows badTaxIdRows;      ///< Table, code, name, tax id, reason.

    /// From 0 to 100.
    int score() const;
    qint64 findingCount() const { return negativeStockCount + unpostedGlCount + unclaimedVatCount + badTaxIdCount; }
};

/// Never fails.
HealthCheckResult parseHealthCheckOutput(const QString &text, const QDateTime &now);

} // namespace kavolin
