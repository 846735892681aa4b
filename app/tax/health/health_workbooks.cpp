/*
 * Turns a finished check result into an Excel file, with one writeWorkbook overload for each kind
 * of result. Each builds the summary from ready-made cell rows through addSheet, then lists the
 * findings of each category through a ReportSheet, which converts text fields column by column,
 * and saves last. The figures in the summary come from the result's own counts and amounts, not
 * from the listed rows, so the two agree only as far as the result does.
 */
#include "app/tax/health/health_workbooks.h"

#include "app/engine/health_check.h"
#include "app/engine/radar.h"
#include "app/tax/report_sheet.h"

namespace kavolin {

namespace {

// Short names for the converters, so that a column list can give one as its second member. A
// column without one falls back to ReportColumn::text.
constexpr auto decimal = ReportColumn::decimal;
constexpr auto whole = ReportColumn::whole;

// Has the signature of ReportColumn::cellOf, so it can serve as a column's converter. Only the
// exact text "EXPIRED" counts as expired; any other value, an empty one included, gets the label
// for nearly expired.
Cell expiry(const QString &status)
{
    return status == "EXPIRED" ? "หมดอายุ (>180 วัน)" : "ใกล้หมดอายุ (150-180 วัน)";
}

// The count alone decides the status. With a count of 0 the row says "ปกติ" even when the amount
// is not zero, as can happen for the cash row, whose amount is the opening balance.
CellRow findingRow(const QString &title, qint64 count, double amount, const QString &warning)
{
    return {title, count, amount, count != 0 ? warning : "ปกติ"};
}

// Has the same four cells as findingRow, so both fit under one heading. The verdict depends on the
// difference alone; the book figure is only shown.
CellRow reconciliationRow(const QString &title, double difference, double book)
{
    return {title, difference, book, isVatMismatch(difference) ? "มีผลต่างต้องตรวจ" : "ตรงกัน"};
}

// Writes rows as they stand, whatever their length, which the summaries need because they mix
// titles, pairs and tables. ReportSheet suits uniform lists instead.
void addSheet(WorkbookWriter &workbook, const QString &name, const QList<CellRow> &rows)
{
    SheetWriter &sheet = workbook.addSheet(name);
    for (const CellRow &row : rows)
        sheet.addRow(row);
}

// The empty row separates the details from the table. The ISO time is cut to 19 characters, the
// length of "2024-05-01T10:20:30", which drops any zone suffix. Findings without an amount pass 0.
QList<CellRow> summaryRows(const HealthCheckResult &result)
{
    return {
        {"รายงานตรวจสุขภาพฐานข้อมูล Express — Kavolin (Kavolin)"},
        {"บริษัท", result.companyName},
        {"เลขประจำตัวผู้เสียภาษี", result.taxId},
        {"วันที่ตรวจ", result.checkedAt.toString(Qt::ISODate).left(19)},
        {"คะแนนสุขภาพ (0-100)", result.score()},
        {},
        {"หมวดการตรวจสอบ", "จำนวนรายการที่พบ", "มูลค่าที่เกี่ยวข้อง (บาท)", "สถานะ"},
        findingRow("1. สต๊อกสินค้าติดลบ (STLOC.LOCBAL < 0)", result.negativeStockCount, 0, "ต้องตรวจสอบ"),
        findingRow("2. บิลซื้อ/ขายยังไม่ Post GL (POSTGL != Y)", result.unpostedGlCount, 0, "ต้องตรวจสอบ"),
        findingRow("3. ภาษีซื้อยังไม่ดึงเข้า ภ.พ.30 (NEWNUM ว่าง)", result.unclaimedVatCount, result.unclaimedVatAmount,
                   "ค้างดึงภาษีซื้อ"),
        findingRow("4. เลขผู้เสียภาษี 13 หลักผิด/ว่าง (ARMAS/APMAS/ISTAX)", result.badTaxIdCount, 0, "ต้องแก้ไขก่อนยื่น RD Prep"),
    };
}

// The second column holds a difference for the two reconciliations and a count for the rest, hence
// its double heading. Row 5 builds its own warning from the two partial counts: 2 nearly expired
// and 1 expired give "ใกล้หมดอายุ 2 / เกิน 6 ด. 1", shown only if expVatCount is not 0.
QList<CellRow> summaryRows(const RadarResult &result)
{
    return {
        {"รายงาน Tax Audit Risk Radar — Kavolin (Kavolin)"},
        {"บริษัท", result.companyName},
        {"เลขประจำตัวผู้เสียภาษี", result.taxId},
        {"งวดตรวจสอบ (YYYYMM)", result.periodYm},
        {"คะแนนความปลอดภัยทางภาษี (0-100)", result.score()},
        {},
        {"หัวข้อการตรวจสอบ", "จำนวน / ผลต่าง", "มูลค่า (บาท)", "สถานะ"},
        reconciliationRow("1. กระทบยอดภาษีขาย (ISVAT vs GL)", result.outputVatDiff, result.outputVatReport),
        reconciliationRow("2. กระทบยอดภาษีซื้อ (ISVAT vs GL)", result.inputVatDiff, result.inputVatReport),
        findingRow("3. วันที่มีบัญชีเงินสดติดลบ (" + result.cashAccounts + ")", result.cashNegDays, result.cashOpening,
                   "เสี่ยงถูกตรวจเงินสด"),
        findingRow("4. ใบกำกับภาษีซื้อซ้ำ (TAXID+REFNUM)", result.dupVatCount, result.dupVatAmount, "เสี่ยงขอคืนภาษีซ้ำ"),
        findingRow("5. ภาษีซื้อใกล้หมดอายุ/หมดอายุเกิน 6 เดือน", result.expVatCount, result.expVatAmount,
                   QString("ใกล้หมดอายุ %1 / เกิน 6 ด. %2").arg(result.expiringVatCount).arg(result.expiredVatCount)),
        findingRow("6. OE ≥ 1,000 บาท ไม่พบหัก ณ ที่จ่าย", result.oeNoWhtCount, result.oeNoWhtAmount, "เสี่ยงลืมหัก ณ ที่จ่าย"),
    };
}

// The differences are copied from the result, not worked out here, so the order of subtraction in
// the last heading has to match the engine's.
QList<CellRow> reconciliationRows(const RadarResult &result)
{
    return {
        {"ประเภท", "รหัสบัญชี GL", "ยอด ISVAT (บาท)", "ยอด GL (บาท)", "ผลต่าง (ISVAT - GL)"},
        {"ภาษีขาย (Output VAT)", result.outputVatAccount, result.outputVatReport, result.outputVatLedger,
         result.outputVatDiff},
        {"ภาษีซื้อ (Input VAT)", result.inputVatAccount, result.inputVatReport, result.inputVatLedger,
         result.inputVatDiff},
    };
}

} // namespace

void writeWorkbook(const HealthCheckResult &result, const QString &path)
{
    WorkbookWriter workbook("ไม่สามารถสร้างไฟล์ Excel รายงานสุขภาพได้");
    addSheet(workbook, "สรุปสุขภาพ Express", summaryRows(result));
    // The ReportSheet lives only for this statement, but it merely refers to the workbook's sheet,
    // so the rows stay. Columns and fields are paired by position: reordering either one alone
    // puts values under the wrong heading.
    ReportSheet(workbook, "สต๊อกติดลบ", {{"รหัสสินค้า"}, {"ชื่อสินค้า"}, {"คลัง"}, {"จำนวนคงเหลือ", decimal}})
        .addLines(result.negativeStockRows);
    ReportSheet(workbook, "บิลยังไม่ Post GL",
                {{"ฝั่ง"}, {"เลขที่เอกสาร"}, {"วันที่เอกสาร"}, {"รหัสลูกค้า/ผู้จำหน่าย"}, {"ยอดสุทธิ", decimal}})
        .addLines(result.unpostedGlRows);
    ReportSheet(workbook, "ภาษีซื้อยังไม่ดึง",
                {{"เลขที่เอกสาร"}, {"เลขที่ใบกำกับ"}, {"วันที่ใบกำกับ"}, {"ผู้จำหน่าย"}, {"ฐานภาษี", decimal}, {"ภาษีซื้อ", decimal}})
        .addLines(result.unclaimedVatRows);
    // Codes and tax numbers stay text, since a number cell would lose leading zeros: "0012" would
    // become 12.
    ReportSheet(workbook, "TaxID 13 หลักผิด", {{"ตาราง"}, {"รหัส/เลขที่เอกสาร"}, {"ชื่อ"}, {"TaxID ที่พบ"}, {"สาเหตุ"}})
        .addLines(result.badTaxIdRows);
    workbook.save(path);
}

void writeWorkbook(const RadarResult &result, const QString &path)
{
    WorkbookWriter workbook("ไม่สามารถสร้างไฟล์ Excel Tax Audit Risk Radar ได้");
    addSheet(workbook, "สรุปความเสี่ยงภาษี", summaryRows(result));
    addSheet(workbook, "กระทบยอด ภ.พ.30 vs GL", reconciliationRows(result));
    ReportSheet(workbook, "เงินสดติดลบรายวัน",
                {{"วันที่ (YYYYMMDD)"},
                 {"ยอดยกมาต้นวัน", decimal},
                 {"เดบิต (รับ)", decimal},
                 {"เครดิต (จ่าย)", decimal},
                 {"ยอดคงเหลือสิ้นวัน", decimal}})
        .addLines(result.cashNegRows);
    ReportSheet(workbook, "ใบกำกับภาษีซื้อซ้ำ",
                {{"TaxID ผู้ขาย"},
                 {"เลขที่ใบกำกับ"},
                 {"จำนวนครั้ง", whole},
                 {"รวมภาษีซื้อ (บาท)", decimal},
                 {"เอกสารตัวอย่าง"},
                 {"ชื่อผู้ขาย"}})
        .addLines(result.dupVatRows);
    ReportSheet(workbook, "ภาษีซื้อใกล้หมดอายุ 6 เดือน",
                {{"เลขที่เอกสาร"},
                 {"เลขที่ใบกำกับ"},
                 {"วันที่ใบกำกับ"},
                 {"ผู้ขาย"},
                 {"ฐานภาษี", decimal},
                 {"ภาษีซื้อ", decimal},
                 {"อายุ (วัน)", whole},
                 {"สถานะ", expiry}})
        .addLines(result.expVatRows);
    // Excel allows 31 characters in a sheet name. This one has 29, counting Thai vowel and tone
    // marks separately, so there is little room to extend it.
    ReportSheet(
        workbook, "OE เกิน 1000 ลืมหัก ณ ที่จ่าย",
        {{"เลขที่เอกสาร OE"}, {"วันที่"}, {"รหัสผู้ขาย"}, {"ชื่อผู้ขาย"}, {"เลขที่บิล"}, {"ฐานค่าใช้จ่าย", decimal}, {"ยอดสุทธิ", decimal}})
        .addLines(result.oeNoWhtRows);
    workbook.save(path);
}

} // namespace kavolin
