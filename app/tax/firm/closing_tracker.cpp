/*
 * Writes the firm's monthly closing table as a workbook with one sheet: a title, the period, an
 * empty row, the column headings and then one row for each company in the order given.
 */
#include "app/tax/firm/closing_tracker.h"

#include "app/sheets/workbook_writer.h"
#include "common/decimal.h"

namespace kavolin {

namespace {

CellRow trackerRow(const CompanyRow &row)
{
    const FirmTaxSummary figures = row.summary.value_or(FirmTaxSummary());
    const auto progress = [](bool done) { return done ? "เสร็จแล้ว" : "รอดำเนินการ"; };
    // The twelve values stand in the order of the headings in writeTrackerWorkbook, so a column
    // has to be added or moved in both places. The net VAT is a difference of doubles and passes
    // through satang to drop its binary residue: 0.3 - 0.1 would otherwise be written as
    // 0.19999999999999998.
    return {row.displayName(),
            row.company.dataDir,
            figures.unclaimedVatCount,
            common::toBaht(common::toSatang(figures.netVat())),
            figures.pnd3Tax,
            figures.pnd53Tax,
            figures.closingCheckCount(),
            progress(row.checklist.doneVatPull),
            progress(row.checklist.donePp30),
            progress(row.checklist.donePnd),
            progress(row.checklist.doneClose),
            row.checklist.note};
}

} // namespace

void writeTrackerWorkbook(const QList<CompanyRow> &rows, const QString &periodLabel, const QString &path)
{
    WorkbookWriter workbook("ไม่สามารถสร้างไฟล์ Excel ตารางปิดงบได้");
    SheetWriter &sheet = workbook.addSheet("ติดตามปิดงบสำนักงานบัญชี");
    sheet.addTextRow({"ตารางติดตามปิดงบรายเดือนสำนักงานบัญชี — Kavolin (Kavolin)"});
    sheet.addTextRow({"งวดปิดงบ", periodLabel});
    sheet.addEmptyRow();
    sheet.addTextRow({"ชื่อบริษัท", "โฟลเดอร์ Express", "ภาษีซื้อค้างดึง (ใบ)", "ภ.พ.30 สุทธิ (บาท)", "ภ.ง.ด.3 (บาท)",
                      "ภ.ง.ด.53 (บาท)", "ประเด็น Health Check", "ดึงภาษีซื้อแล้ว", "ยื่น ภ.พ.30 แล้ว", "ยื่น ภ.ง.ด.3/53 แล้ว",
                      "ปิดงบเดือนแล้ว", "หมายเหตุ / ผู้รับผิดชอบ"});
    for (const CompanyRow &row : rows)
        sheet.addRow(trackerRow(row));
    workbook.save(path);
}

} // namespace kavolin
