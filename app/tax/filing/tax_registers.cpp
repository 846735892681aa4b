/*
 * Reads the engine's two register exports and keeps the records that belong to a return.
 * Withholding rows pass a check of who withheld the tax, of the period and of the form, while VAT
 * records pass one for cancellation and the period. Both share the same period rule, and totalOf
 * adds up one amount of the rows that remain.
 */
#include "app/tax/filing/tax_registers.h"

#include "app/engine/report_lines.h"
#include "app/tax/filing/filing_fields.h"
#include "common/decimal.h"
#include "common/withholding.h"

namespace kavolin {

namespace {

/// A record belongs to its filing period, or without one to the month of its date.
bool isInPeriod(const QString &period, const QString &filingPeriod, const QString &date)
{
    // With period "202401", a record filed in "202402" but dated "20240115" is left out, while one
    // with that date and no filing period is kept. A filing period shorter than six characters
    // counts as none.
    return period.size() != 6 || (filingPeriod.size() >= 6 ? filingPeriod : date).startsWith(period);
}

} // namespace

bool WhtCertificateData::isPnd3() const
{
    return matchesWhtForm(formCode, "PND3");
}

bool WhtCertificateData::isPnd53() const
{
    return matchesWhtForm(formCode, "PND53");
}

QString WhtCertificateData::formLabel() const
{
    return isPnd3() ? "ภ.ง.ด.3" : isPnd53() ? "ภ.ง.ด.53" : formCode;
}

QList<WhtCertificateData> parseWhtCertificateList(const QString &output, const QString &formFilter,
                                                  const QString &period)
{
    const bool filtersForm = formFilter == u"PND3" || formFilter == u"PND53";
    QList<WhtCertificateData> rows;
    forEachExportRow(output, 17, [&](const QStringList &fields) {
        // The customer, not we, issues the certificate of tax withheld from us.
        if (common::isWithheldFromUs(fields[11].toStdString()) || !isInPeriod(period, fields[4], fields[1]) ||
            (filtersForm && !matchesWhtForm(fields[11], formFilter)))
            return;
        // Fields 0 to 16 are read by index and rely on the 17 fields asked for above. The address
        // lies beyond them and goes through value(), which gives an empty text when the row is too
        // short. An empty condition becomes "1".
        rows.append({
            .taxNumber = fields[0],
            .taxDate = fields[1],
            .refNumber = fields[2],
            .taxPeriod = fields[4],
            .title = fields[7],
            .name = fields[8],
            .taxId = fields[9],
            .branch = fields[10],
            .formCode = fields[11],
            .condition = fields[12].isEmpty() ? "1" : fields[12],
            .incomeType = fields[13],
            .amount = decimalOrZero(fields[14]),
            .rate = decimalOrZero(fields[15]),
            .taxAmount = decimalOrZero(fields[16]),
            .address = fields.value(18),
        });
    });
    return rows;
}

double totalOf(const QList<WhtCertificateData> &rows, double WhtCertificateData::*amount)
{
    // Each amount is turned into satang before it is added, so 0.10 and 0.20 make 10 + 20 = 30
    // satang, or 0.30 baht, and binary fractions do not pile up over many rows.
    common::Satang total = 0;
    for (const WhtCertificateData &row : rows)
        total += common::toSatang(row.*amount);
    return common::toBaht(total);
}

QList<VatRecord> parseVatRecords(const QString &output, const QString &period)
{
    QList<VatRecord> records;
    // The callback receives its record by value, which is why it can be moved into the list.
    forEachVatRecord(output, [&](VatRecord record) {
        if (!record.isCancelled() && isInPeriod(period, record.vatprd, record.vatdat))
            records << std::move(record);
    });
    return records;
}

} // namespace kavolin
