/*
 * Lays reconciled bank movements out as Excel rows. The report writer fills one sheet from each of
 * the three lists of a ReconcileResult, while the two import writers pick the deposits or the
 * withdrawals from a list of statement lines and number them as documents. Each writer sets its
 * failure message first, puts a heading row above the data rows of a sheet, and saves last.
 */
#include "app/company/bank/reconcile_workbooks.h"

#include "app/foundation/text_formats.h"
#include "app/sheets/workbook_writer.h"

namespace kavolin {

namespace {

// Only an empty description takes the fallback; one made of blanks is kept.
QString descriptionOr(const StatementLine &line, const QString &fallback)
{
    return line.description.isEmpty() ? fallback : line.description;
}

// Ties a document to its statement row: rowNumber 12 gives a remark that ends in "แถว 12".
QString remarkOf(const StatementLine &line)
{
    return "Auto-Match Statement แถว " + QString::number(line.rowNumber);
}

} // namespace

void writeReconcileWorkbook(const ReconcileResult &result, const QString &path)
{
    WorkbookWriter workbook("สร้างไฟล์รายงานกระทบยอดไม่สำเร็จ");

    SheetWriter &bankOnly = workbook.addSheet("ตกหล่น (มีเฉพาะในธนาคาร)");
    bankOnly.addTextRow({"วันที่", "ประเภท", "รายการ", "จำนวนเงิน", "อ้างอิง"});
    for (const StatementLine &line : result.bankOnly) {
        // The direction is put in words, and whatever is not a deposit is labelled a withdrawal.
        bankOnly.addRow({formatYmd(line.date), line.isDeposit() ? "เงินเข้า (ฝาก)" : "เงินออก (ถอน)", line.description,
                         line.amount(), line.reference});
    }

    SheetWriter &expressOnly = workbook.addSheet("มีเฉพาะใน Express");
    expressOnly.addTextRow({"วันที่", "ประเภท", "บัญชีธนาคาร", "เลขที่อ้างอิง", "ชื่อ/รายละเอียด", "จำนวนเงิน"});
    for (const ExpressBankEntry &entry : result.expressOnly) {
        expressOnly.addRow({formatYmd(entry.date), entry.docType, entry.account, entry.reference, entry.nameAndRemark(),
                            entry.amount});
    }

    SheetWriter &matched = workbook.addSheet("จับคู่ตรงกันแล้ว");
    matched.addTextRow({"วันที่ธนาคาร", "รายการธนาคาร", "จำนวนเงิน", "วันที่ Express", "เอกสาร Express"});
    // The amount shown is the bank's; the entry's own may differ by the 0.01 that the matching
    // allows.
    for (const auto &[line, entry] : result.matched)
        matched.addRow({formatYmd(line.date), line.description, line.amount(), formatYmd(entry.date), entry.reference});

    workbook.save(path);
}

int writeOtherIncomeWorkbook(const QList<StatementLine> &lines, const QString &accountCode, const QString &path)
{
    WorkbookWriter workbook("สร้างไฟล์ OI Excel ไม่สำเร็จ");
    SheetWriter &sheet = workbook.addSheet("OI_From_Bank");
    sheet.addTextRow(
        {"bill_ref", "docdat", "cuscod", "stkcod", "stkdes", "amount", "vat_mode", "pay_type", "bnkacc", "remark"});
    int rows = 0;
    for (const StatementLine &line : lines) {
        if (line.isDeposit()) {
            // The number grows only with a row written: a deposit, a withdrawal and a deposit give
            // BK-OI-1 and BK-OI-2. The cells must keep the order of the headings.
            sheet.addRow({"BK-OI-" + QString::number(++rows), formatYmd(line.date), "BANK-INC", "INC-01",
                          descriptionOr(line, "รายได้จาก Statement ธนาคาร"), line.deposit, "N", "TRANSFER", accountCode,
                          remarkOf(line)});
        }
    }
    // Without a deposit the file is still saved, with headings alone, and the result is 0.
    workbook.save(path);
    return rows;
}

int writeOtherExpenseWorkbook(const QList<StatementLine> &lines, const QString &accountCode, const QString &path)
{
    WorkbookWriter workbook("สร้างไฟล์ OE Excel ไม่สำเร็จ");
    SheetWriter &sheet = workbook.addSheet("OE_From_Bank");
    sheet.addTextRow({"bill_ref", "docdat", "supcod", "refnum", "stkcod", "stkdes", "amount", "vat_mode", "pay_type",
                      "bnkacc", "remark"});
    int rows = 0;
    for (const StatementLine &line : lines) {
        if (line.isWithdrawal()) {
            // Unlike the income sheet, this one has a refnum column, which carries the bank's
            // reference.
            sheet.addRow({"BK-OE-" + QString::number(++rows), formatYmd(line.date), "BANK-EXP", line.reference,
                          "EXP-01", descriptionOr(line, "ค่าใช้จ่ายจาก Statement ธนาคาร"), line.withdrawal, "N",
                          "TRANSFER", accountCode, remarkOf(line)});
        }
    }
    workbook.save(path);
    return rows;
}

} // namespace kavolin
