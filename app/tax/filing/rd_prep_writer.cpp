#include "app/tax/filing/rd_prep_writer.h"

#include "app/foundation/save_file.h"
#include "app/foundation/tis620.h"
#include "app/tax/filing/filing_fields.h"
#include "app/tax/filing/tax_registers.h"
#include "common/decimal.h"

namespace kavolin {

namespace {

using common::Satang;
using common::toBaht;
using common::toSatang;

QByteArray filingRow(QStringList fields)
{
    for (QString &field : fields)
        field = cleanFieldText(field);
    return encodeTis620(fields.join('|')) + "\r\n";
}

/// Summed in satang, so that equal output and input VAT leave exactly nothing.
struct VatSums {
    int count = 0;
    Satang base = 0;
    Satang vat = 0;
    Satang zeroRated = 0;

    void add(const VatRecord &record)
    {
        ++count;
        base += toSatang(record.amt01);
        vat += toSatang(record.vat01);
        zeroRated += toSatang(record.amtrat0);
    }
};

QByteArray summaryLines(const VatSums &sales, const VatSums &claimed, const VatSums &unclaimed)
{
    const auto amount = [](Satang satang) { return QString::fromStdString(common::formatSatang(satang)); };
    const std::pair<const char *, QString> boxes[] = {
        {"BOX1_TOTAL_SALES", amount(sales.base + sales.zeroRated)},
        {"BOX2_ZERO_RATE_SALES", amount(sales.zeroRated)},
        {"BOX3_EXEMPT_SALES", amount(0)},
        {"BOX4_TAXABLE_SALES", amount(sales.base)},
        {"BOX5_OUTPUT_VAT", amount(sales.vat)},
        {"BOX6_CLAIMABLE_PURCHASE", amount(claimed.base)},
        {"BOX7_INPUT_VAT", amount(claimed.vat)},
        {"BOX8_VAT_PAYABLE", amount(std::max<Satang>(sales.vat - claimed.vat, 0))},
        {"BOX9_VAT_EXCESS", amount(std::max<Satang>(claimed.vat - sales.vat, 0))},
        {"UNCLAIMED_PURCHASE_COUNT", QString::number(unclaimed.count)},
        {"UNCLAIMED_INPUT_VAT", amount(unclaimed.vat)},
    };
    QByteArray lines;
    for (const auto &[key, value] : boxes)
        lines += filingRow({"PP30_SUMMARY", key, value});
    return lines;
}

/// The fields that a sale's row and a purchase's have in common.
QStringList partyAndAmounts(const VatRecord &record)
{
    return {digitsOnly(record.taxid), branchText(record.orgnum), record.prenam + ' ' + record.descrp,
            fixedAmountText(record.amt01), fixedAmountText(record.vat01)};
}

QByteArray salesRow(int sequence, const VatRecord &record)
{
    return filingRow(QStringList{"S", QString::number(sequence), toThaiShortDate(record.vatdat), record.docnum}
                     << partyAndAmounts(record) << fixedAmountText(record.amtrat0));
}

QByteArray purchaseRow(int sequence, const VatRecord &record)
{
    const QString &invoice = record.refnum.isEmpty() ? record.docnum : record.refnum;
    return filingRow(QStringList{"P", QString::number(sequence), toThaiShortDate(record.vatdat), invoice, record.newnum}
                     << partyAndAmounts(record));
}

} // namespace

Pp30ExportResult RdPrepWriter::writePp30File(const QString &period, const QString &path, const QString &exportText)
{
    VatSums sales, claimed, unclaimed;
    QByteArray salesRows, purchaseRows;
    QStringList warnings;
    for (const VatRecord &record : parseVatRecords(exportText, period)) {
        const auto checkTaxId = [&](const QString &warning, const QString &number) {
            if (!isValidThaiTaxId(record.taxid))
                warnings << warning.arg(number, cleanFieldText(record.descrp), record.taxid);
        };
        if (record.vatrec == u"S") {
            // A retail customer need not give a tax id.
            if (!record.taxid.isEmpty())
                checkTaxId("ภาษีขาย %1 (%2): เลขผู้เสียภาษี \"%3\" ไม่ถูกต้อง", record.docnum);
            sales.add(record);
            salesRows += salesRow(sales.count, record);
        } else if (record.vatrec == u"P" && !record.newnum.isEmpty()) {
            checkTaxId("ภาษีซื้อ %1 (%2): เลขผู้เสียภาษี \"%3\" ไม่ถูกต้อง", record.refnum);
            claimed.add(record);
            purchaseRows += purchaseRow(claimed.count, record);
        } else if (record.vatrec == u"P") {
            unclaimed.add(record);
        }
    }

    saveFile(path, summaryLines(sales, claimed, unclaimed) + salesRows + purchaseRows);
    return {
        .salesRows = sales.count,
        .purchaseRows = claimed.count,
        .unclaimedCount = unclaimed.count,
        .outputVat = toBaht(sales.vat),
        .inputVat = toBaht(claimed.vat),
        .unclaimedInputVat = toBaht(unclaimed.vat),
        .netVat = toBaht(sales.vat - claimed.vat),
        .warnings = warnings,
    };
}

WhtExportResult RdPrepWriter::writeWhtFile(const QString &period, const QString &form, const QString &path,
                                           const QString &exportText)
{
    const QList<WhtCertificateData> records = parseWhtCertificateList(exportText, form, period);
    WhtExportResult result{.totalAmount = totalOf(records, &WhtCertificateData::amount),
                           .totalTax = totalOf(records, &WhtCertificateData::taxAmount)};
    QByteArray rows;
    for (const WhtCertificateData &record : records) {
        const QString sequence = QString::number(++result.rowCount);
        const QString name = cleanFieldText(record.name);
        if (!isValidThaiTaxId(record.taxId)) {
            result.warnings << QString("ลำดับ %1 (%2 — %3): เลขผู้เสียภาษี \"%4\" ไม่ถูกต้องตามมาตรฐาน 13 หลัก")
                                   .arg(sequence, record.taxNumber, name, record.taxId);
        }
        const auto [firstName, lastName] = form == u"PND3" ? splitFirstLastName(name) : std::pair(name, QString());
        rows +=
            filingRow({sequence, digitsOnly(record.taxId), branchText(record.branch), record.title, firstName, lastName,
                       record.address, toThaiShortDate(record.taxDate), record.incomeType, fixedAmountText(record.rate),
                       fixedAmountText(record.amount), fixedAmountText(record.taxAmount), record.condition});
    }
    saveFile(path, rows);
    return result;
}

} // namespace kavolin
