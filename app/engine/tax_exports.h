// Reads the engine's exports of the two tax registers, for the VAT workbook, the filing files and the certificates.
// Nothing fails: a short line is skipped, and an amount that is no number is 0.
#pragma once

#include <QStringList>

#include <functional>

namespace kavolin {

/// Calls `take` with the trimmed fields of every line below the column names that has enough of them.
void forEachExportRow(const QString &output, qsizetype fewestFields,
                      const std::function<void(const QStringList &fields)> &take);

/// One line of EXPORT_VAT, under the names of Express's fields. Its codes are in upper case.
struct VatRecord {
    QString vatrec; ///< "S" for a sale, "P" for a purchase.
    QString vatprd; ///< The filing period.
    QString newnum; ///< Of a purchase whose input VAT has been pulled into a period.
    QString vatdat;
    QString docnum;
    QString refnum;
    QString depcod;
    QString prenam;
    QString descrp;
    QString taxid;
    QString orgnum;
    double amt01 = 0;
    double vat01 = 0;
    double amtrat0 = 0;
    QString late;
    QString selfAdded;
    QString docstat;
    QString remark;

    bool isCancelled() const { return docstat == u"C"; }
};

void forEachVatRecord(const QString &output, const std::function<void(VatRecord)> &take);

} // namespace kavolin
