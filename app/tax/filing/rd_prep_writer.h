// The text files that the Revenue Department's RD Prep program imports: TIS-620, fields separated by "|", every line
// ended by CR LF. A tax id that fails its check is written all the same, and named in the result's warnings.
#pragma once

#include <QStringList>

namespace kavolin {

struct WhtExportResult {
    int rowCount = 0;
    double totalAmount = 0;
    double totalTax = 0;
    QStringList warnings;

    bool operator==(const WhtExportResult &) const = default;
};

struct Pp30ExportResult {
    int salesRows = 0;
    int purchaseRows = 0;
    int unclaimedCount = 0; ///< Purchases of the month whose input VAT has not been pulled.
    double outputVat = 0;
    double inputVat = 0;
    double unclaimedInputVat = 0;
    double netVat = 0; ///< Below zero for an excess.
    QStringList warnings;

    bool operator==(const Pp30ExportResult &) const = default;
};

/// Both take the month as "YYYYMM" and the whole register as the engine exports it. They throw when the file cannot
/// be written, and can be called from any thread.
namespace RdPrepWriter { // NOLINT(readability-identifier-naming)

/// The VAT return: eleven summary lines, the sales, then the purchases that were pulled into the month.
Pp30ExportResult writePp30File(const QString &period, const QString &path, const QString &exportText);

/// The withholding-tax return "PND3" or "PND53": one row a record, and nothing else.
WhtExportResult writeWhtFile(const QString &period, const QString &form, const QString &path,
                             const QString &exportText);

} // namespace RdPrepWriter

} // namespace kavolin
