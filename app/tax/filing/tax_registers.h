// The records of the two tax registers that belong into a return. A period is "YYYYMM"; a text of another length
// stands for all periods.
#pragma once

#include "app/engine/tax_exports.h"

namespace kavolin {

/// One line of EXPORT_WHT: a certificate, and a row of a withholding-tax return.
struct WhtCertificateData {
    QString taxNumber;
    QString taxDate;
    QString refNumber;
    QString taxPeriod;
    QString title;
    QString name;
    QString taxId;
    QString branch;
    QString formCode;
    QString condition = "1";
    QString incomeType;
    double amount = 0;
    double rate = 0;
    double taxAmount = 0;
    QString address;

    bool isPnd3() const;
    bool isPnd53() const;
    /// The form's Thai name, else its code.
    QString formLabel() const;
    QString fullName() const { return (title + ' ' + name).trimmed(); }
};

/// The form filter is "PND3" or "PND53"; any other text lets all forms pass.
QList<WhtCertificateData> parseWhtCertificateList(const QString &output, const QString &formFilter,
                                                  const QString &period);

/// The sum of one amount of the rows, exact to the satang.
double totalOf(const QList<WhtCertificateData> &rows, double WhtCertificateData::*amount);

/// Without the cancelled records.
QList<VatRecord> parseVatRecords(const QString &output, const QString &period);

} // namespace kavolin
