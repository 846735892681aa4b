// The VAT register as the engine exports it, sorted into purchases and sales and added up.
#pragma once

#include "app/engine/tax_exports.h"

#include <QMap>

namespace kavolin {

/// Its period and date are as the workbook shows them: "2026-05" and "2026-05-07".
using VatBookRecord = VatRecord;

/// A cancelled record adds to `cancelled` and to nothing else.
struct VatTotals {
    int count = 0;
    int cancelled = 0;
    int pulled = 0;
    double base = 0;
    double vat = 0;
    double zeroRatedBase = 0;
    double lateVat = 0;

    void add(const VatBookRecord &record);
    int notPulled() const { return count - pulled; }
};

struct VatRegister {
    QList<VatBookRecord> records;
    VatTotals totals;
};

struct VatPeriodTotals {
    VatTotals purchases;
    VatTotals sales;
};

struct VatBook {
    VatRegister purchases; ///< Those pulled into a filing first, by their number; then by date.
    VatRegister sales;     ///< By date.
    QMap<QString, VatPeriodTotals> periods;

    /// Rounded to the satang; negative when there is VAT to claim back.
    double netVat() const;
};

VatBook parseVatBook(const QString &text);

/// To two decimals, halves away from zero.
double round2(double amount);

/// "20260507" as "2026-05-07"; any other text comes back trimmed.
QString compactDateToIso(const QString &text);

} // namespace kavolin
