#include "app/tax/filing/tax_registers.h"

#include "app/engine/engine_lines.h"
#include "app/tax/filing/filing_fields.h"
#include "common/decimal.h"

namespace kavolin {

namespace {

/// Calls `take` with the trimmed fields of every line below the column names that has enough of them.
void forEachRow(const QString &output, qsizetype fewestFields, const std::function<void(const QStringList &)> &take)
{
    bool isHeader = true;
    forEachRecord(output, [&](QStringList fields) {
        if (std::exchange(isHeader, false) || fields.size() < fewestFields)
            return;
        for (QString &field : fields)
            field = field.trimmed();
        take(fields);
    });
}

/// A record belongs to its filing period, or without one to the month of its date.
bool isInPeriod(const QString &period, const QString &filingPeriod, const QString &date)
{
    return period.size() != 6 || (filingPeriod.size() >= 6 ? filingPeriod : date).startsWith(period);
}

double numberOf(const QString &field)
{
    return common::parseNumber(field.toStdString()).value_or(0);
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
    forEachRow(output, 17, [&](const QStringList &fields) {
        if (!isInPeriod(period, fields[4], fields[1]) || (filtersForm && !matchesWhtForm(fields[11], formFilter)))
            return;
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
            .amount = numberOf(fields[14]),
            .rate = numberOf(fields[15]),
            .taxAmount = numberOf(fields[16]),
            .address = fields.value(18),
        });
    });
    return rows;
}

double totalOf(const QList<WhtCertificateData> &rows, double WhtCertificateData::*amount)
{
    common::Satang total = 0;
    for (const WhtCertificateData &row : rows)
        total += common::toSatang(row.*amount);
    return common::toBaht(total);
}

QList<VatRecord> parseVatRecords(const QString &output, const QString &period)
{
    QList<VatRecord> records;
    forEachRow(output, 18, [&](const QStringList &fields) {
        if (fields[17].toUpper() == u"C" || !isInPeriod(period, fields[1], fields[3]))
            return;
        records.append({
            .vatrec = fields[0].toUpper(),
            .newnum = fields[2],
            .vatdat = fields[3],
            .docnum = fields[5],
            .refnum = fields[6],
            .prenam = cleanFieldText(fields[8]),
            .descrp = cleanFieldText(fields[9]),
            .taxid = fields[10],
            .orgnum = fields[11],
            .amt01 = numberOf(fields[12]),
            .vat01 = numberOf(fields[13]),
            .amtrat0 = numberOf(fields[14]),
        });
    });
    return records;
}

} // namespace kavolin
