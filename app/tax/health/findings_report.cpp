/*
 * Turns the engine's results into what the screen shows: headings, captions, column layouts and
 * the text of single cells. healthReport and radarReport each wrap one finished result, and their
 * categories carry the engine's rows along unchanged. The rows stay raw text until the view asks
 * FindingColumn::cellText for a cell, so the kind given to a column here decides how its fields
 * are read later. pendingHealthCategories runs the health layout on bare counts, so that cards can
 * appear before the rows exist. The functions keep no state, and the order of the categories is
 * the index by which the view and the page state choose one.
 */
#include "app/tax/health/findings_report.h"

#include "app/engine/firm_summary.h"
#include "app/foundation/text_formats.h"
#include "common/calendar.h"

namespace kavolin {

namespace {

using enum FindingColumn::Kind;

QString companyTitle(const QString &name)
{
    return name.isEmpty() ? "บริษัทที่เชื่อมต่ออยู่" : name;
}

// Also serves as a marker: pendingHealthCategories finds the VAT category by comparing captions
// with this text, so both sides must keep building it here.
QString vatCaption(double amount)
{
    return "VAT " + formatMoney(amount) + " บ.";
}

// The difference is printed as given and not worked out from the other two amounts, so the caller
// must pass three figures that belong together.
QString reconciliation(double book, double ledger, double difference)
{
    return "รายงานภาษี " + formatMoney(book) + " เทียบ บัญชีแยกประเภท " + formatMoney(ledger) + " (ต่าง " +
           formatMoney(difference) + ")";
}

// Columns are matched to the fields of a row by position alone, so a column added, dropped or
// moved here needs the same change in the rows the engine delivers. The count feeds the card while
// the rows feed the table, and nothing here compares the two. That lets pendingHealthCategories
// pass a result that has counts but no rows.
QList<FindingCategory> healthCategories(const HealthCheckResult &result)
{
    return {
        {.title = "สต๊อกติดลบ",
         .count = result.negativeStockCount,
         .unit = "รายการ",
         .caption = "สินค้ายอดติดลบ",
         .heading = "รายการสต๊อกสินค้าติดลบ",
         .columns = {{"รหัสสินค้า", 200}, {"ชื่อสินค้า"}, {"คลัง", 100}, {"คงเหลือ", 140, Amount}},
         .rows = result.negativeStockRows},
        {.title = "บิลยังไม่ลงบัญชี",
         .count = result.unpostedGlCount,
         .unit = "ใบ",
         .caption = "ฝั่งซื้อและขาย",
         .heading = "บิลซื้อ/ขายที่ยังไม่ลงบัญชีแยกประเภท",
         .columns = {{"ฝั่ง", 120}, {"เลขที่เอกสาร"}, {"วันที่", 0, Date}, {"รหัสคู่ค้า"}, {"ยอดสุทธิ", 160, Amount}},
         .rows = result.unpostedGlRows},
        {.title = "ภาษีซื้อค้างดึง",
         .count = result.unclaimedVatCount,
         .unit = "ใบ",
         .caption = vatCaption(result.unclaimedVatAmount),
         .heading = "ภาษีซื้อที่ยังไม่ดึงเข้าแบบ ภ.พ.30",
         .columns = {{"เลขที่เอกสาร", 130},
                     {"เลขที่ใบกำกับ", 140},
                     {"วันที่", 105, Date},
                     {"ผู้จำหน่าย"},
                     {"ฐานภาษี", 125, Amount},
                     {"ภาษีซื้อ", 115, Amount}},
         .rows = result.unclaimedVatRows},
        {.title = "เลขผู้เสียภาษีผิด",
         .count = result.badTaxIdCount,
         .unit = "รายการ",
         .caption = "ไม่ครบ/ผิดรูปแบบ 13 หลัก",
         .heading = "เลขประจำตัวผู้เสียภาษี 13 หลักไม่ถูกต้อง/ว่าง",
         .columns = {{"หมวด", 100}, {"รหัส/เลขที่", 130}, {"ชื่อ"}, {"เลขที่พบ", 150}, {"สาเหตุ"}},
         .rows = result.badTaxIdRows},
    };
}

// Follows the same positional rule as healthCategories. The third category counts all its invoices
// in expVatCount, while the caption splits them into those near the limit and those past six
// months. Its last column has the kind Expiry, which turns the engine's status word into Thai.
QList<FindingCategory> radarCategories(const RadarResult &result)
{
    return {
        {.title = "เงินสดติดลบรายวัน",
         .count = result.cashNegDays,
         .unit = "วัน",
         .caption = "บัญชี " + result.cashAccounts,
         .heading = "วันที่บัญชีเงินสดมียอดคงเหลือติดลบ",
         .columns = {{"วันที่", 120, Date},
                     {"ยอดยกมา", 0, Amount},
                     {"รับ (เดบิต)", 0, Amount},
                     {"จ่าย (เครดิต)", 0, Amount},
                     {"คงเหลือสิ้นวัน", 0, Amount}},
         .rows = result.cashNegRows},
        {.title = "ใบกำกับภาษีซื้อซ้ำ",
         .count = result.dupVatCount,
         .unit = "กลุ่ม",
         .caption = vatCaption(result.dupVatAmount),
         .heading = "ใบกำกับภาษีซื้อซ้ำ",
         .columns = {{"เลขผู้เสียภาษีผู้ขาย", 145},
                     {"เลขที่ใบกำกับ", 140},
                     {"จำนวนครั้ง", 95, Count},
                     {"รวม VAT", 115, Amount},
                     {"เอกสารตัวอย่าง", 135},
                     {"ผู้ขาย"}},
         .rows = result.dupVatRows},
        {.title = "ภาษีซื้อ ≥ 150 วัน",
         .count = result.expVatCount,
         .unit = "ใบ",
         .caption = "ใกล้หมด " + formatThousands(result.expiringVatCount) + " / เกิน 6 ด. " +
                    formatThousands(result.expiredVatCount),
         .heading = "ภาษีซื้อยังไม่ดึงเข้าแบบ อายุ 150 วันขึ้นไป",
         .columns = {{"เลขที่เอกสาร", 115},
                     {"เลขที่ใบกำกับ", 115},
                     {"วันที่", 100, Date},
                     {"ผู้ขาย"},
                     {"ฐานภาษี", 110, Amount},
                     {"VAT", 95, Amount},
                     {"อายุ(วัน)", 75, Count},
                     {"สถานะ", 105, Expiry}},
         .rows = result.expVatRows},
        {.title = "ค่าใช้จ่าย ≥ 1,000 ไม่หักภาษี",
         .count = result.oeNoWhtCount,
         .unit = "ใบ",
         .caption = "ยอด " + formatMoney(result.oeNoWhtAmount) + " บ.",
         .heading = "ค่าใช้จ่ายอื่น ๆ ≥ 1,000 บาท ไม่พบหัก ณ ที่จ่าย",
         .columns = {{"เลขที่เอกสาร", 120},
                     {"วันที่", 100, Date},
                     {"รหัสผู้ขาย", 100},
                     {"ชื่อผู้ขาย"},
                     {"เลขที่บิล", 125},
                     {"ฐานค่าใช้จ่าย", 115, Amount},
                     {"ยอดสุทธิ", 115, Amount}},
         .rows = result.oeNoWhtRows},
    };
}

} // namespace

// Works on one raw field and never fails: what can't be read as an amount is still shown. Text and
// Count both reach the default branch and come back unchanged; Count differs just in the alignment
// that findingsTable gives it.
QString FindingColumn::cellText(const QString &field) const
{
    switch (kind) {
    case Date:
        return formatYmdThai(field);
    case Amount: {
        // The field is copied first because remove() edits in place. Commas go before parsing, so
        // "1,234.50" is read as 1234.50 and then formatted like other amounts. A field that
        // doesn't parse is shown trimmed instead of as a zero.
        const auto amount = parseDecimal(QString(field).remove(','));
        return amount ? formatMoney(*amount) : field.trimmed();
    }
    case Expiry:
        // The match is exact and case-sensitive; any other value, an empty one included, reads as
        // expiring soon.
        return field == "EXPIRED" ? "เกิน 6 เดือน" : "ใกล้หมดอายุ";
    default:
        return field;
    }
}

// Leaves the note empty, so the badge has no third line, and sets tellsOfCutRows, so a table
// longer than the view's limit points to the Excel export.
FindingsReport healthReport(const HealthCheckResult &result)
{
    return {
        .score = result.score(),
        .scoreLabel = "คะแนน",
        .title = companyTitle(result.companyName),
        .subtitle = "เลขผู้เสียภาษี: " + (result.taxId.isEmpty() ? "-" : result.taxId) + "  ·  พบทั้งหมด " +
                    formatThousands(result.findingCount()) + " รายการ",
        .categories = healthCategories(result),
        .allClear = " — ไม่พบปัญหา",
        .tellsOfCutRows = true,
    };
}

// The year is Gregorian and becomes a Buddhist Era year just for the title, so 2024 shows as 2567.
// Year and month come from the caller and aren't checked against the result, so they must be the
// period that was scanned. tellsOfCutRows keeps its default of false.
FindingsReport radarReport(const RadarResult &result, int year, int month)
{
    return {
        .score = result.score(),
        .scoreLabel = "ปลอดภัย",
        .title = companyTitle(result.companyName) + " — งวด " + thaiMonthName(month) + " " +
                 QString::number(year + common::buddhistEraOffset),
        .subtitle = "ภาษีขาย: " + reconciliation(result.outputVatReport, result.outputVatLedger, result.outputVatDiff),
        .note = "ภาษีซื้อ: " + reconciliation(result.inputVatReport, result.inputVatLedger, result.inputVatDiff) +
                "  ·  เงินสดยกมา " + formatMoney(result.cashOpening) + " บ.",
        .categories = radarCategories(result),
        .allClear = " — ไม่พบความเสี่ยง",
    };
}

// Meant for cards alone: the categories have no rows, and a table made from them would show the
// all-clear text even where the count is above zero.
QList<FindingCategory> pendingHealthCategories(const FirmTaxSummary &summary)
{
    // Members not named here keep their defaults, which leaves the row lists empty. Designated
    // initializers must follow the order in which HealthCheckResult declares its members.
    QList<FindingCategory> categories = healthCategories({.negativeStockCount = summary.negativeStockCount,
                                                          .unpostedGlCount = summary.unpostedGlCount,
                                                          .unclaimedVatCount = summary.unclaimedVatCount,
                                                          .unclaimedVatAmount = summary.unclaimedVatAmount,
                                                          .badTaxIdCount = summary.badTaxIdCount});
    for (FindingCategory &category : categories) {
        // The VAT caption is complete already, since the summary holds its amount. It is
        // recognised by building the same text from the same amount; the other three captions give
        // way to the loading text.
        if (category.caption != vatCaption(summary.unclaimedVatAmount))
            category.caption = "กำลังโหลดรายละเอียด...";
    }
    return categories;
}

} // namespace kavolin
