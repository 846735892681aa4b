/*
 * Writes the parsed VAT book as a workbook of three sheets and hands back the figures for the
 * message shown afterwards. The text is parsed once, and both the sheets and the returned summary
 * draw on that one book. The first sheet gets the totals of both sides, the net and a table by
 * period; the purchase and sales registers follow through one shared writer. Rounding takes place
 * when a cell or a summary figure is made, from sums that were kept unrounded. The file is saved
 * once the three sheets are filled.
 */
#include "app/exchange/export/vat_book_workbook.h"

#include "app/exchange/export/vat_book.h"
#include "app/foundation/text_formats.h"
#include "app/sheets/workbook_writer.h"

#include <cmath>

namespace kavolin {
namespace {

// The order (7% base, VAT, 0% base) must match the headings in writeTotals and in
// writeVatReportSheet, which both place these cells.
CellRow amountsOf(const VatTotals &totals)
{
    return {round2(totals.base), round2(totals.vat), round2(totals.zeroRatedBase)};
}

void writeTotals(SheetWriter &sheet, const VatBook &book)
{
    const VatTotals &purchases = book.purchases.totals;
    const VatTotals &sales = book.sales.totals;
    sheet.addRow({"ประเภท", "จำนวนใบปกติ", "ใบยกเลิก (C)", "ดึงภาษีแล้ว (มี NEWNUM)", "ยังไม่ดึงภาษี", "ฐานภาษี 7% (AMT01)",
                  "ภาษีมูลค่าเพิ่ม 7% (VAT01)", "ฐานอัตรา 0% (AMTRAT0)", "ภาษีที่ยื่นเพิ่มเติม (LATE=Y)"});
    sheet.addRow(CellRow{"ภาษีซื้อ (P)", purchases.count, purchases.cancelled, purchases.pulled, purchases.notPulled()} +
                 amountsOf(purchases) + CellRow{round2(purchases.lateVat)});
    // The two dashes stand where purchases show pulled and not pulled, so the amounts stay under
    // their headings.
    sheet.addRow(CellRow{"ภาษีขาย (S)", sales.count, sales.cancelled, "-", "-"} + amountsOf(sales) +
                 CellRow{round2(sales.lateVat)});
    sheet.addEmptyRow();
    // The words carry the sign and the amount loses it: sales VAT of 700 and purchase VAT of 1,000
    // give -300, shown as an excess of 300. Zero counts as payable.
    sheet.addRow({"สรุปสุทธิ (ภาษีขาย − ภาษีซื้อ)",
                  book.netVat() >= 0 ? "ภาษีที่ต้องชำระเพิ่ม (ภ.พ.30)" : "ภาษีซื้อเกิน / ขอคืนหรือยกยอดไปเดือนหน้า",
                  std::abs(book.netVat()), "บาท"});
}

void writePeriods(SheetWriter &sheet, const VatBook &book)
{
    sheet.addRow({"สรุปแยกตามงวดยื่นภาษี (VATPRD)"});
    sheet.addRow({"งวดยื่นภาษี", "ภาษีซื้อ (ใบ)", "ฐานภาษีซื้อ 7%", "ยอดภาษีซื้อ 7%", "ภาษีขาย (ใบ)", "ฐานภาษีขาย 7%", "ยอดภาษีขาย 7%",
                  "สุทธิ (ขาย − ซื้อ)"});
    for (const auto &[key, period] : book.periods.asKeyValueRange()) {
        // The names bind by position, so they rely on VatPeriodTotals declaring purchases before
        // sales.
        const auto &[purchases, sales] = period;
        sheet.addRow({key, purchases.count, round2(purchases.base), round2(purchases.vat), sales.count,
                      round2(sales.base), round2(sales.vat), round2(sales.vat - purchases.vat)});
    }
}

void writeVatReportSheet(SheetWriter &sheet, const QString &title, const VatRegister &side)
{
    sheet.addRow({title});
    sheet.addRow({"ลำดับ", "งวดยื่น (VATPRD)", "เลขที่ดึงภาษี (NEWNUM)", "วันที่ใบกำกับ", "เลขที่เอกสาร", "เลขที่ใบกำกับ/อ้างอิง", "แผนก",
                  "คำนำหน้า", "ชื่อผู้ขาย / ผู้ซื้อ", "เลขประจำตัวผู้เสียภาษี", "สาขา", "มูลค่าฐาน 7% (AMT01)", "ภาษี 7% (VAT01)",
                  "ฐานอัตรา 0% (AMTRAT0)", "ยื่นเพิ่มเติม", "คีย์ตรง", "สถานะ", "หมายเหตุ"});
    // Cancelled records are listed too, with their status, although the totals leave their amounts
    // out.
    for (int number = 0; const VatBookRecord &each : side.records) {
        sheet.addRow({++number, each.vatprd, each.newnum, each.vatdat, each.docnum, each.refnum, each.depcod,
                      each.prenam, each.descrp, each.taxid, each.orgnum, round2(each.amt01), round2(each.vat01),
                      round2(each.amtrat0), each.late, each.selfAdded, each.docstat, each.remark});
    }
    // From the running number to the branch. The amounts begin in the twelfth column, so a column
    // added before them must raise this count, or the totals end up left of their headings.
    constexpr int columnsBeforeAmounts = 11;
    CellRow label(columnsBeforeAmounts);
    label[1] = QString("รวมทั้งหมด (%1 ใบ)").arg(side.records.size());
    sheet.addRow(label + amountsOf(side.totals));
}

} // namespace

VatExportSummary writeVatBookWorkbook(const QString &text, const QString &path, const QString &companyName,
                                      const QString &dateFrom, const QString &dateTo, const QDateTime &now)
{
    const VatBook book = parseVatBook(text);

    WorkbookWriter workbook("Cannot save VAT summary Excel");
    SheetWriter &summary = workbook.addSheet("สรุปยอดภาษี");
    summary.addRow({"รายงานสรุปยอดภาษีซื้อ–ขาย (Morvane — ISVAT.DBF)"});
    summary.addRow({"บริษัท: " + (companyName.isEmpty() ? "-" : companyName),
                    "ช่วงวันที่: " + compactDateToIso(dateFrom) + " ถึง " + compactDateToIso(dateTo),
                    "ส่งออกเมื่อ: " + formatTimestamp(now)});
    summary.addEmptyRow();
    writeTotals(summary, book);
    summary.addEmptyRow();
    writePeriods(summary, book);
    writeVatReportSheet(workbook.addSheet("รายงานภาษีซื้อ"), "รายงานภาษีซื้อ (ISVAT — VATREC=P)", book.purchases);
    writeVatReportSheet(workbook.addSheet("รายงานภาษีขาย"), "รายงานภาษีขาย (ISVAT — VATREC=S)", book.sales);
    workbook.save(path);

    const VatTotals &purchases = book.purchases.totals;
    return {
        .purchaseCount = purchases.count,
        .purchasePulled = purchases.pulled,
        .purchaseNotPulled = purchases.notPulled(),
        .purchaseVat = round2(purchases.vat),
        .salesCount = book.sales.totals.count,
        .salesVat = round2(book.sales.totals.vat),
        .netVat = book.netVat(),
    };
}

QString vatExportMessage(const VatExportSummary &summary, const QString &path)
{
    const auto count = [](int number) { return QString::number(number); };
    const auto baht = [](double amount) { return formatFixed(amount, 2); };
    const QString net = (summary.netVat >= 0 ? "ต้องชำระเพิ่ม " : "ภาษีซื้อเกิน ") + baht(std::abs(summary.netVat)) + " บ.";
    // One arg() call with all eight texts fills the places in a single pass, so a "%1" inside the
    // path is not taken for a place.
    return QString("ส่งออกรายงานสรุปภาษีซื้อ–ขาย 3 ชีตสำเร็จ! ภาษีซื้อ %1 ใบ (VAT %2 บ. · ดึงแล้ว %3 / ยังไม่ดึง %4)"
                   " | ภาษีขาย %5 ใบ (VAT %6 บ.) | สุทธิ ภ.พ.30: %7 — บันทึกไว้ที่: %8")
        .arg(count(summary.purchaseCount), baht(summary.purchaseVat), count(summary.purchasePulled),
             count(summary.purchaseNotPulled), count(summary.salesCount), baht(summary.salesVat), net, path);
}

} // namespace kavolin
