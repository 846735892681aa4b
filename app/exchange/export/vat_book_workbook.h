// The workbook of the VAT book's export: a summary with the net figure of the VAT return, then the two registers.
#pragma once

#include <QDateTime>

namespace kavolin {

struct VatExportSummary {
    int purchaseCount = 0;
    int purchasePulled = 0;
    int purchaseNotPulled = 0;
    double purchaseVat = 0;
    int salesCount = 0;
    double salesVat = 0;
    double netVat = 0;
};

/// `text` is the engine's export, and the two dates are yyyymmdd.
VatExportSummary writeVatBookWorkbook(const QString &text, const QString &path, const QString &companyName,
                                      const QString &dateFrom, const QString &dateTo, const QDateTime &now);

/// What the status banner says afterwards.
QString vatExportMessage(const VatExportSummary &summary, const QString &path);

} // namespace kavolin
