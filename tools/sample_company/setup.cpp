// The company itself, its periods, books, code lists and bank accounts.
#include "common/tax_id.h"
#include "engine/books/periods.h"
#include "tools/sample_company/contents.h"

namespace sample {

using books::Company;

namespace {

using Texts = std::vector<std::string>;

// Values are matched to fields by position, so the order of `fields` and of each row must agree. A
// row may be shorter than `fields`, and the rest then stays as the blank record has it. It must
// not be longer, because the index into `fields` is not checked.
void addRows(Company &company, const char *tableName, const Texts &fields, const std::vector<Texts> &rows)
{
    books::Table &table = company.table(tableName);
    for (const Texts &row : rows) {
        // A new blank for each row keeps a short row from inheriting values of the row before it.
        books::Record record = table.blank();
        for (std::size_t index = 0; index < row.size(); ++index)
            record.setText(fields[index], books::thai(row[index]));
        table.append(record);
    }
}

// Adds one record to ISINFO and one to ISPRD. The account numbers here are plain text and must
// match the codes of the chart, which is written later.
void writeInfo(Company &company)
{
    // clang-format off
    const std::pair<const char *, std::string> values[] = {
        {"THINAM", "บริษัท ใบบุญเครื่องเขียน จำกัด"}, {"ENGNAM", "Baiboon Stationery Co., Ltd."},
        {"ADDR01", "88/8 ถนนรัชดาภิเษก แขวงดินแดง"}, {"ADDR02", "เขตดินแดง กรุงเทพมหานคร 10400"},
        {"TELNUM", "02-000-8888"}, {"ORGNUM", "0"}, {"ORGSTR", "สำนักงานใหญ่"},
        {"TAXID", completedTaxId("010556900888")}, {"TRDREG", completedTaxId("010556900888")},
        {"LINKGL", "Y"}, {"VATRAT", "7"}, {"FLGVAT", "2"}, {"SRV_VATTYP", "1"}, {"YEARTHAI", "1"}, {"USEDEP", "Y"},
        {"MAINLOC", "01"}, {"NEGALLOW", "Y"}, {"ISPERPETUA", "Y"}, {"COSMTD", "A"},
        {"ACCNUM00", "1111-00"}, {"ACCNUM02", "1130-01"}, {"ACCNUM03", "1130-02"}, {"ACCNUM04", "1140-02"},
        {"ACCNUM05", "1151-02"}, {"ACCNUM06", "1154-00"}, {"ACCNUM07", "2120-01"}, {"ACCNUM08", "2120-02"},
        {"ACCNUM09", "2132-00"}, {"ACCNUM10", "2135-00"}, {"ACCNUM11", "4100-01"}, {"ACCNUM12", "4100-01"},
        {"ACCNUM13", "4100-03"}, {"ACCNUM14", "4100-04"}, {"ACCNUM17", "5110-00"}, {"ACCNUM18", "5130-01"},
        {"ACCNUM19", "5130-03"}, {"ACCNUM20", "4200-03"}, {"ACCNUM21", "5370-01"}, {"ACCNUM22", "5360-04"},
        {"ACCNUM23", "3200-00"}, {"ACCNUM24", "2139-00"}, {"ACCNUM26", "4200-08"}, {"ACCNUM27", "2136-00"},
        {"ACCNUM28", "1155-00"}, {"ACCNUM29", "5370-06"}, {"ACCNUM30", "1152-00"}, {"ACCNUM31", "2133-01"},
        {"ACCNUM32", "1111-50"}, {"ACCNUM33", "5390-01"}, {"ACCNUM34", "6000-00"},
    };
    // clang-format on
    books::Record info = company.table("ISINFO").blank();
    for (const auto &[field, value] : values)
        info.setText(field, books::thai(value));
    company.table("ISINFO").append(info);

    books::Record periods = company.table("ISPRD").blank();
    // The periods are worked out from the company's current day, so setToday() has to come before
    // the set-up. writeCompany() sets the 1st of January 2026.
    books::setPeriods(periods, company.today());
    company.table("ISPRD").append(periods);
}

// Each row is written with six values, up to FLGVAT, and the loop below the list adds VATRAT and
// DOCNUM. The rate follows from the flag: the IV row ends in "1" and gets "7", while the IN row
// ends in "0" and gets "0". FLGVAT must therefore stay the last value in the list. The prefixes
// that the Year class puts on its documents all have a row here.
void writeBooks(Company &company)
{
    // clang-format off
    std::vector<Texts> rows = {
        {"IV", "", "IV", "ขายเงินเชื่อ", "03", "1"},
        {"HS", "", "HS", "ขายเงินสด", "03", "1"},
        {"IV", "", "IN", "ขายเงินเชื่อ (ไม่มี VAT)", "03", "0"},
        {"CN", "", "SR", "ใบลดหนี้ / รับคืนสินค้า", "03", "1"},
        {"RE", "", "RE", "รับชำระหนี้", "02", "0"},
        {"OI", "", "OI", "รายได้อื่น ๆ", "02", "2"},
        {"OI", "", "OT", "รายได้อื่น ๆ (ไม่มี VAT)", "02", "0"},
        {"AI", "", "AI", "รับเงินมัดจำ", "02", "1"},
        {"SO", "", "SO", "ใบสั่งขาย", "", "1"},
        {"QT", "", "QT", "ใบเสนอราคา", "", "1"},
        {"RR", "", "RR", "ซื้อเงินเชื่อ", "04", "2"},
        {"HP", "", "HP", "ซื้อเงินสด", "04", "2"},
        {"RR", "", "PU", "ซื้อเงินเชื่อ (ไม่มี VAT)", "04", "0"},
        {"PS", "", "PS", "จ่ายชำระหนี้", "01", "0"},
        {"OE", "", "OE", "ค่าใช้จ่ายอื่น ๆ", "01", "2"},
        {"OE", "", "ON", "ค่าใช้จ่ายอื่น ๆ (ไม่มี VAT)", "01", "0"},
        {"AE", "", "AE", "จ่ายเงินมัดจำ", "01", "1"},
        {"PO", "", "PO", "ใบสั่งซื้อ", "", "2"},
        {"JU", "", "AJ", "ปรับปรุงสินค้า", "00", "0"},
        {"GL", "00", "JV", "สมุดรายวันทั่วไป", "00", "0"},
        {"GL", "01", "PV", "สมุดรายวันจ่าย", "01", "0"},
        {"GL", "02", "RV", "สมุดรายวันรับ", "02", "0"},
    };
    // clang-format on
    for (Texts &row : rows)
        row.insert(row.end(), {row.back() == "0" ? "0" : "7", "6900001"});
    // By now the rows have eight values, one for each field named here.
    addRows(company, "ISRUN", {"DOCTYP", "DOCCOD", "PREFIX", "POSDES", "JNLTYP", "FLGVAT", "VATRAT", "DOCNUM"}, rows);
}

// In ISTAB a TYPCOD is unique only within its TABTYP: "01" occurs under types 01, 02, 10, 21 and
// 22. Other code relies on some of these codes. Warehouse "01" of type 21 is the one that item()
// puts on each line and that MAINLOC names, and the S03 and S53 of type 55 appear in the
// withholdings of the monthly routine.
void writeLists(Company &company)
{
    // clang-format off
    addRows(company, "ISTAB", {"TABTYP", "TYPCOD", "SHORTNAM", "TYPDES"}, {
        {"01", "01", "BANK1", "ธนาคารตัวอย่างไทย"}, {"01", "04", "BANK4", "ธนาคารออมทรัพย์สยาม"},
        {"02", "00", "ในมือ", "เช็คในมือ"}, {"02", "01", "รอเรียกเก็บ", "นำฝากรอเรียกเก็บ"},
        {"02", "05", "เช็คจ่าย", "เช็คจ่าย"}, {"02", "10", "ผ่าน", "เช็คผ่าน"}, {"02", "20", "คืน", "เช็คคืน"},
        {"10", "00", "ทั่วไป", "รายวันทั่วไป"}, {"10", "01", "จ่าย", "รายวันจ่าย"}, {"10", "02", "รับ", "รายวันรับ"},
        {"10", "03", "ขาย", "รายวันขาย"}, {"10", "04", "ซื้อ", "รายวันซื้อ"},
        {"20", "ชน", "ชิ้น", "ชิ้น"}, {"20", "กล", "กล่อง", "กล่อง"}, {"20", "รม", "รีม", "รีม"},
        {"20", "ลม", "เล่ม", "เล่ม"}, {"20", "พค", "แพ็ค", "แพ็ค"}, {"20", "คร", "ครั้ง", "ครั้ง"},
        {"21", "01", "คลังหลัก", "คลังสำนักงานใหญ่"}, {"21", "02", "คลังบางนา", "คลังสาขาบางนา"},
        {"22", "01", "เครื่องเขียน", "เครื่องเขียนและอุปกรณ์สำนักงาน"}, {"22", "02", "บริการ", "บริการ"},
        {"22", "09", "อื่น ๆ", "รายได้และค่าใช้จ่าย"},
        {"50", "1-01", "ขาย", "ฝ่ายขาย"}, {"50", "1-02", "จัดซื้อ", "ฝ่ายจัดซื้อ"}, {"50", "1-03", "บัญชี", "ฝ่ายบัญชี"},
        {"55", "S01", "ภ.ง.ด.1", "ภ.ง.ด.1"}, {"55", "S03", "ภ.ง.ด.3", "ภ.ง.ด.3"},
        {"55", "S53", "ภ.ง.ด.53", "ภ.ง.ด.53"},
    });
    // The SV01 row has two empty values to hold the places of ACCNUM01 and ACCNUM02, so that
    // 4100-02 lands in ACCNUM03, where the ST01 row has 4100-01. The income and expense rows stop
    // after ACCNUM01 and leave the other two accounts blank.
    addRows(company, "ISACC", {"ACCTYP", "ACCCOD", "ACCDES", "METHOD", "ACCNUM01", "ACCNUM02", "ACCNUM03"}, {
        {"S", "ST01", "สินค้าสำเร็จรูป", "A", "1140-02", "5110-00", "4100-01"},
        {"S", "SV01", "บริการ", "A", "", "", "4100-02"},
        {"S", "IN01", "รายได้เบ็ดเตล็ด", "A", "4200-01"},
        {"S", "IN02", "ดอกเบี้ยรับ", "A", "4200-02"},
        {"S", "EX02", "ค่าน้ำมันรถ", "A", "5200-02"},
        {"S", "EX03", "ค่าเช่า", "A", "5200-03"},
        {"S", "EX04", "ค่าบริการวิชาชีพ", "A", "5200-04"},
        {"S", "EX05", "ค่าขนส่ง", "A", "5200-05"},
        {"S", "EX06", "ค่าซ่อมแซม", "A", "5200-06"},
        {"S", "EX09", "ค่าธรรมเนียมธนาคาร", "A", "5360-04"},
    });
    // The payments in the Year class name these accounts by BNKACC, "S1" or "01". The ledger
    // account beside each code is the one its direct journal entries must use: 1113-01 for S1, as
    // in the opening entries and the salaries.
    addRows(company, "BKMAS", {"BNKACC", "BNKNAM", "BRANCH", "SHORTNAM", "BNKNUM", "ACCNUM", "BALDAT"}, {
        {"S1", "ธนาคารตัวอย่างไทย ออมทรัพย์", "รัชดาภิเษก", "ออมทรัพย์", "0012345678", "1113-01", "20260101"},
        {"01", "ธนาคารตัวอย่างไทย กระแสรายวัน", "รัชดาภิเษก", "กระแส", "0019876543", "1112-01", "20260101"},
    });
    // clang-format on
}

} // namespace

// Twelve digits get their check digit appended. Text of any other length comes back unchanged, so
// an id that already has all thirteen can be passed too.
std::string completedTaxId(std::string_view digits)
{
    return digits.size() == 12 ? std::string(digits) + common::taxIdCheckDigit(digits) : std::string(digits);
}

// Needs the tables to exist and the company's day to be set, since writeInfo() derives the periods
// from it.
void writeSetup(Company &company)
{
    writeInfo(company);
    writeBooks(company);
    writeLists(company);
}

} // namespace sample
