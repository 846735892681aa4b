// What a FIRM_SUMMARY job says of one company and period: its taxes, and the closing work that is still open.
#pragma once

#include <QString>

#include <optional>

namespace kavolin {

struct FirmTaxSummary {
    QString dataDir;
    QString companyName;
    QString periodYm;
    QString scope = "ALL"; ///< "MONTH", "YEAR" or "ALL": where unposted bills and bad tax ids were looked for.
    double outputVat = 0;
    double inputVat = 0;          ///< The part that has been claimed.
    qint64 unclaimedVatCount = 0; ///< Of every month, whatever the period.
    double unclaimedVatAmount = 0;
    qint64 unclaimedVatCurrent = 0;
    qint64 unclaimedVat1to6 = 0;
    qint64 unclaimedVatOver6 = 0;
    qint64 pnd3Count = 0;
    double pnd3Tax = 0;
    qint64 pnd53Count = 0;
    double pnd53Tax = 0;
    qint64 negativeStockCount = 0;
    qint64 unpostedGlCount = 0;
    qint64 badTaxIdCount = 0;
    std::optional<QString> error; ///< The engine's reply when the job failed. The figures then mean nothing.

    /// Above 0 there is VAT to pay.
    double netVat() const { return outputVat - inputVat; }
    qint64 closingCheckCount() const { return negativeStockCount + unpostedGlCount + badTaxIdCount; }
    /// The summary as a LINE message.
    QString taxCardText() const;

    bool operator==(const FirmTaxSummary &) const = default;
};

/// Never fails.
FirmTaxSummary parseFirmSummaryOutput(const QString &dataDir, const QString &text);

} // namespace kavolin
