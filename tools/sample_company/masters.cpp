// Customers, suppliers and products. All of them are made up.
#include "engine/books/masters.h"

#include "engine/books/side.h"
#include "tools/sample_company/contents.h"

namespace sample {

using books::thai;

namespace {

// clang-format off
constexpr Party customerList[] = {
    {"C0001", "บริษัท", "รุ่งอรุณการพิมพ์ จำกัด", "123 ถนนสุขุมวิท", "แขวงคลองเตย เขตคลองเตย", "กรุงเทพมหานคร", "10110", "010555900101", 30},
    {"C0002", "หจก.", "ศรีสมบูรณ์พาณิชย์", "45/2 ถนนเจริญกรุง", "แขวงบางรัก เขตบางรัก", "กรุงเทพมหานคร", "10500", "010354900202", 30},
    {"C0003", "บริษัท", "ล้านนาออฟฟิศซัพพลาย จำกัด", "9 ถนนห้วยแก้ว", "ตำบลสุเทพ อำเภอเมือง", "เชียงใหม่", "50200", "050556000303", 45},
    {"C0004", "บริษัท", "ทะเลงามรีสอร์ท จำกัด", "77 หมู่ 4", "ตำบลกะรน อำเภอเมือง", "ภูเก็ต", "83100", "083555800404", 60},
    {"C0005", "ร้าน", "ปัญญาดีเครื่องเขียน", "210 ถนนมิตรภาพ", "ตำบลในเมือง อำเภอเมือง", "ขอนแก่น", "40000", "340990050505", 15},
    {"C0006", "บริษัท", "น้ำใจวิศวกรรม จำกัด", "18 ถนนแจ้งวัฒนะ", "ตำบลปากเกร็ด อำเภอปากเกร็ด", "นนทบุรี", "11120", "012556100606", 30},
    {"ก-001", "โรงเรียน", "อนุบาลดอกแก้ววิทยา", "5 ซอยอารีย์", "แขวงพญาไท เขตพญาไท", "กรุงเทพมหานคร", "10400", "099400070707", 30},
};

// Left out of regularCustomers, yet written to the same table. Zero credit days leave them with an
// empty SLMCOD and a CRLINE of 0. Their tax ids have twelve digits and get a thirteenth from
// completedTaxId().
constexpr Party otherCustomers[] = {
    {"CASH", "", "ลูกค้าเงินสดหน้าร้าน", "", "", "", "", "099400099901", 0},
    {"SHOPEE", "", "ลูกค้า Shopee", "", "", "", "", "099400099902", 0},
    {"LAZADA", "", "ลูกค้า Lazada", "", "", "", "", "099400099903", 0},
    {"TIKTOK", "", "ลูกค้า TikTok Shop", "", "", "", "", "099400099904", 0},
    {"GRAB", "", "ลูกค้า Grab", "", "", "", "", "099400099905", 0},
    {"BANK-INC", "", "รายรับจากธนาคาร", "", "", "", "", "099400099906", 0},
};

// The order counts: plantUnclaimedInvoice() takes the third entry by its index, here S0003, and
// plantFindings() names S0002 and S0003 by code. A row put in front would change the planted
// invoices, and a shorter list would leave the index past the end.
constexpr Party supplierList[] = {
    {"S0001", "บริษัท", "กระดาษทองไทย จำกัด", "456 ถนนพระราม 2", "แขวงแสมดำ เขตบางขุนเทียน", "กรุงเทพมหานคร", "10150", "010554801001", 30},
    {"S0002", "บริษัท", "ดาวเรืองอุตสาหกรรม จำกัด", "99/1 หมู่ 7", "ตำบลบางพลีใหญ่ อำเภอบางพลี", "สมุทรปราการ", "10540", "011555001002", 45},
    {"S0003", "หจก.", "มั่งมีเทรดดิ้ง", "32 ถนนเยาวราช", "แขวงจักรวรรดิ เขตสัมพันธวงศ์", "กรุงเทพมหานคร", "10100", "010354501003", 30},
};

constexpr Party otherSuppliers[] = {
    {"S0004", "บริษัท", "ม้าเร็วขนส่ง จำกัด", "14 ถนนร่มเกล้า", "แขวงคลองสามประเวศ เขตลาดกระบัง", "กรุงเทพมหานคร", "10520", "010555701004", 0},
    {"S0005", "นาง", "สมศรี ใจอารี", "88 ถนนรัชดาภิเษก", "แขวงดินแดง เขตดินแดง", "กรุงเทพมหานคร", "10400", "310050001005", 0},
    {"S0006", "บริษัท", "เที่ยงตรงการบัญชี จำกัด", "60 ถนนสีลม", "แขวงสุริยวงศ์ เขตบางรัก", "กรุงเทพมหานคร", "10500", "010556201006", 0},
    {"S0007", "นาย", "วิชัย ช่างทอง", "7/15 ซอยลาดพร้าว 71", "แขวงสะพานสอง เขตวังทองหลาง", "กรุงเทพมหานคร", "10310", "110140001007", 0},
    {"S0008", "บริษัท", "พลังดีปิโตรเลียม จำกัด", "301 ถนนวิภาวดีรังสิต", "แขวงจอมพล เขตจตุจักร", "กรุงเทพมหานคร", "10900", "010553901008", 0},
    {"BANK-EXP", "", "รายจ่ายผ่านธนาคาร", "", "", "", "", "099400099907", 0},
};

// The cost is not written by addGoods(). plantFindings() buys P-0003 at 52 with VAT on top, which
// is the cost listed here, so the two should change together.
constexpr Goods goodsList[] = {
    {"P-0001", "กระดาษถ่ายเอกสาร A4 80 แกรม", "Copy paper A4 80 gsm", "รีม", 70, 107},
    {"P-0002", "ปากกาลูกลื่น 0.5 มม. (50 ด้าม)", "Ballpoint pens 0.5 mm", "กล่อง", 140, 235},
    {"P-0003", "แฟ้มสันกว้าง 3 นิ้ว", "Lever arch file 3 in", "ชิ้น", 52, 89},
    {"P-0004", "ตลับหมึกเลเซอร์สีดำ", "Black toner cartridge", "ชิ้น", 890, 1490},
    {"P-0005", "สมุดบัญชีปกแข็ง", "Hardcover ledger", "เล่ม", 48, 85},
    {"P-0006", "เครื่องคิดเลขตั้งโต๊ะ 12 หลัก", "Desk calculator", "ชิ้น", 265, 450},
    {"P-0007", "ซองเอกสารสีน้ำตาล (50 ซอง)", "Kraft envelopes", "แพ็ค", 95, 160},
    {"สค-01", "ตรายางวันที่ภาษาไทย", "Thai date stamp", "ชิ้น", 110, 195},
};

/// Bought and sold only by the planted findings.
constexpr Goods otherGoods[] = {
    {"P-0101", "กระดานไวท์บอร์ด 90x120 ซม.", "Whiteboard 90x120 cm", "ชิ้น", 950, 1590},
    {"P-0102", "เครื่องเคลือบบัตร A4", "Laminator A4", "ชิ้น", 780, 1290},
    {"TEST-001", "สินค้าทดสอบ 1", "Test Product 1", "ชิ้น", 60, 100},
};

// Entries that share the STMAS table with the goods but get no prices and no English name.
struct Service {
    const char *code;
    const char *name;
    // Written to STKTYP, and its first character also picks the group: 2 gives STKGRP 02, anything
    // else 09.
    const char *type;
    // Empty for the two entries of bank statements, which then get an empty ACCCOD.
    const char *accountSet;
};

// The codes go to upsertMaster() without thai(), so they have to stay plain ASCII. plantFindings()
// uses 5200-06 for its repair, so that code matters outside this list too.
constexpr Service services[] = {
    {"SV-001", "ค่าบริการจัดส่งและติดตั้ง", "2", "SV01"},
    {"GRAB-FOOD", "ยอดขายผ่าน Grab", "2", "SV01"},
    {"4200-01", "รายได้เบ็ดเตล็ด", "4", "IN01"},
    {"4200-02", "ดอกเบี้ยรับ", "4", "IN02"},
    {"INC-01", "รายได้จาก Statement ธนาคาร", "4", ""},
    {"5200-02", "ค่าน้ำมันรถ", "5", "EX02"},
    {"5200-03", "ค่าเช่าสำนักงาน", "5", "EX03"},
    {"5200-04", "ค่าบริการทำบัญชี", "5", "EX04"},
    {"5200-05", "ค่าขนส่ง", "5", "EX05"},
    {"5200-06", "ค่าซ่อมแซม", "5", "EX06"},
    {"5360-04", "ค่าธรรมเนียมธนาคาร", "5", "EX09"},
    {"EXP-01", "ค่าใช้จ่ายจาก Statement ธนาคาร", "5", ""},
};
// clang-format on

void addParties(books::Company &company, const books::Side &side, std::span<const Party> parties)
{
    // `side` names the table and its name field, so the same loop serves customers and suppliers.
    // Thai text passes through thai() on its way to the row; postcodes and numbers are ASCII and
    // go as they are. 30 credit days give SALE01, a PAYTRM of 30 and a CRLINE of 300000.
    // upsertMaster() is found through the namespace of its `company` argument, as only thai() is
    // brought in by name.
    for (const Party &party : parties)
        upsertMaster(company, side.partyTable, thai(party.code),
                     {{"PRENAM", thai(party.title)},
                      {side.nameField, thai(party.name)},
                      {"ADDR01", thai(party.street)},
                      {"ADDR02", thai(party.district)},
                      {"ADDR03", thai(party.province)},
                      {"ZIPCOD", party.postcode},
                      {"TAXID", completedTaxId(party.taxId)},
                      {"SLMCOD", party.creditDays > 0 ? "SALE01" : ""},
                      {"PAYTRM", std::to_string(party.creditDays)},
                      {"CRLINE", std::to_string(party.creditDays * 10'000)}});
}

void addGoods(books::Company &company, std::span<const Goods> list)
{
    // The second price is nine tenths of the first in whole baht, with the rest cut off: 107 * 9 /
    // 10 is 96.
    for (const Goods &goods : list)
        upsertMaster(company, "STMAS", thai(goods.code),
                     {{"STKDES", thai(goods.name)},
                      {"STKDES2", goods.englishName},
                      {"STKGRP", "01"},
                      {"ACCCOD", "ST01"},
                      {"QUCOD", thai(goods.unit)},
                      {"SELLPR1", std::to_string(goods.price)},
                      {"SELLPR2", std::to_string(goods.price * 9 / 10)}});
}

} // namespace

// The declarations in contents.h give these constants external linkage; without that include a
// const at namespace scope would be private to its file. The arrays behind them live as long as
// the program, so the spans stay valid.
const std::span<const Party> regularCustomers = customerList;
const std::span<const Party> regularSuppliers = supplierList;
const std::span<const Goods> regularGoods = goodsList;

void writeMasters(books::Company &company)
{
    addParties(company, books::customers, customerList);
    addParties(company, books::customers, otherCustomers);
    addParties(company, books::suppliers, supplierList);
    addParties(company, books::suppliers, otherSuppliers);
    addGoods(company, goodsList);
    addGoods(company, otherGoods);
    // Follows addGoods(), which writes the row of P-0001 without a LOCCOD; this call passes just
    // that field.
    upsertMaster(company, "STMAS", "P-0001", {{"LOCCOD", "02"}});
    // Services set STKTYP, which addGoods() leaves alone, and share one unit.
    for (const Service &service : services)
        upsertMaster(company, "STMAS", service.code,
                     {{"STKDES", thai(service.name)},
                      {"STKTYP", service.type},
                      {"STKGRP", service.type[0] == '2' ? "02" : "09"},
                      {"ACCCOD", service.accountSet},
                      {"QUCOD", thai("ครั้ง")}});
}

} // namespace sample
