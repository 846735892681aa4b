// The tax risks that a TAX_AUDIT_RADAR job found in one month, and the score that they leave.
#pragma once

#include "app/engine/report_lines.h"

namespace kavolin {

/// The counts and amounts are the engine's own; they are never derived from the rows.
struct RadarResult {
    QString companyName;
    QString taxId;
    QString periodYm;
    QString cashAccounts;
    QString inputVatAccount;
    QString outputVatAccount;
    double outputVatReport = 0; ///< By the VAT book.
    double outputVatLedger = 0;
    double outputVatDiff = 0;
    double inputVatReport = 0;
    double inputVatLedger = 0;
    double inputVatDiff = 0;
    double cashOpening = 0;
    qint64 cashNegDays = 0;
    qint64 dupVatCount = 0;
    double dupVatAmount = 0;
    qint64 expVatCount = 0; ///< Expiring and expired together.
    qint64 expiringVatCount = 0;
    qint64 expiredVatCount = 0;
    double expVatAmount = 0;
    qint64 oeNoWhtCount = 0;
    double oeNoWhtAmount = 0;
    FindingRows cashNegRows; ///< Date, opening, receipts, payments, closing.
    FindingRows dupVatRows;  ///< Tax id, invoice, times, VAT, one document, supplier.
    FindingRows expVatRows;  ///< Document, invoice, date, supplier, base, VAT, age in days, status.
    FindingRows oeNoWhtRows; ///< Document, date, supplier's code, name and bill, base, net amount.

    /// From 0 to 100.
    int score() const;
    bool hasVatMismatch() const;
    qint64 issueCount() const;
};

/// A difference of one satang is rounding.
bool isVatMismatch(double difference);

/// Never fails.
RadarResult parseRadarOutput(const QString &text);

} // namespace kavolin
