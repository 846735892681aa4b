/*
 * Holds the fixed contents of the sidebar's menu. Items with a page of their own are written out
 * in full, while those of Express modules get icon, title and subtitle from the catalogue through
 * menuItemsFor. Both public functions return references to function statics, built on first use,
 * and the sidebar's callbacks rely on this by keeping references to single groups and items.
 */
#include "app/shell/window/menu.h"

#include "app/foundation/catalogue.h"

namespace kavolin {

namespace {

/// The items of modules, each given by its key and its search text.
QList<MenuItem> menuItemsFor(std::initializer_list<std::pair<QString, QString>> modules)
{
    QList<MenuItem> items;
    for (const auto &[key, searchText] : modules) {
        // A key that the catalogue does not know adds no item and raises no error, so a misspelt
        // key shows up only as a gap in the menu.
        if (const ExpressModule *module = moduleByKey(key))
            items.append({key, module->icon, module->title, module->subtitle, searchText});
    }
    return items;
}

} // namespace

// It has no search text, so only an empty search would match it. The sidebar adds it outside the
// groups and does not filter it.
const MenuItem &companyMenuItem()
{
    static const MenuItem item{"company", "folder_open", "โฟลเดอร์ Express", "เลือกบริษัทที่ต้องการใช้งาน"};
    return item;
}

// A group with an empty header continues the section above it: "exp_sales" to "exp_gl" all stand
// under the header of "exp_purchase". Item keys must agree with the page table or the catalogue,
// or pressing the item leads to the home page. The id "firm_tax" is also the group that Sidebar
// opens at the start. A search must occur in the search text as one piece, so word order counts:
// "50 ทวิ" finds "wht_cert", but "pdf 50" does not.
const QList<MenuGroup> &menuGroups()
{
    // clang-format off
    static const QList<MenuGroup> groups{
        {"เครื่องมือสำนักงานบัญชี", "firm_tax", "business_center", "สำนักงานบัญชี & ปิดงบ", {
            {"firm_dashboard", "domain", "ปิดงบหลายบริษัท", "เช็กลิสต์ลูกค้าทั้งหมด", "ปิดงบหลายบริษัท เช็กลิสต์"},
            {"company_setup", "add_business", "เปิดบริษัทใหม่", "ผูกบัญชี · Excel 5 ชีต", ""},
            {"health_check", "health_and_safety", "ตรวจสุขภาพ & ความเสี่ยง", "สต๊อก · ภาษี · เงินสด",
             "ตรวจสุขภาพ ความเสี่ยง tax radar สต๊อก ภาษี เงินสด"},
            {"rd_prep", "description", "ส่งออก RD Prep", "ภ.ง.ด.3 · ภ.ง.ด.53 · ภ.พ.30",
             "ส่งออก rd prep ภ.ง.ด.3 ภ.ง.ด.53 ภ.พ.30"},
            {"wht_cert", "picture_as_pdf", "พิมพ์ 50 ทวิ (PDF)", "ออกรวมหรือแยกรายใบ", "พิมพ์ 50 ทวิ pdf หัก ณ ที่จ่าย"},
            {"cpa_pack", "folder_zip", "กระดาษทำการปิดงบปี", "Excel 6 ชีตส่งผู้สอบบัญชี", "กระดาษทำการปิดงบปี cpa งบทดลอง"},
            {"bank_reconcile", "account_balance", "กระทบยอดธนาคาร", "K-Biz · SCB · KTB · BBL",
             "กระทบยอดธนาคาร statement k-biz scb ktb bbl"}}},
        {"นำเข้า / ส่งออก (เรียงตาม Express)", "exp_purchase", "shopping_cart", "1. ซื้อ", menuItemsFor({
            {"deposit_pay", "จ่ายเงินมัดจำ มัดจำจ่าย ae"},
            {"purchase_order", "ใบสั่งซื้อ po"},
            {"purchase_bill", "บิลซื้อ ซื้อ pu"},
            {"other_expense", "ค่าใช้จ่ายอื่น ค่าใช้จ่าย oe"},
            {"payment", "ใบสำคัญจ่าย จ่ายเงิน ps"},
            {"master_supplier", "ทะเบียนผู้จำหน่าย ผู้จำหน่าย"}})},
        {"", "exp_sales", "point_of_sale", "2. ขาย", menuItemsFor({
            {"deposit_receive", "รับเงินมัดจำ มัดจำรับ ai"},
            {"quotation", "ใบเสนอราคา qt"},
            {"sales_order", "ใบสั่งขาย so"},
            {"sales_invoice", "บิลขาย ขาย iv"},
            {"credit_note", "ใบลดหนี้ ลดหนี้ cn"},
            {"other_income", "รายได้อื่น รายได้ oi"},
            {"receipt", "ใบเสร็จรับเงิน รับเงิน re"},
            {"master_customer", "ทะเบียนลูกค้า ลูกค้า"}})},
        {"", "exp_tax", "receipt_long", "3. ภาษี & การเงิน", menuItemsFor({
            {"vat_book", "แฟ้มภาษีซื้อ ขาย vat ภ.พ.30"},
            {"wht_tax", "ภาษีหัก ณ ที่จ่าย wht ภ.ง.ด.3 53"}})},
        {"", "exp_inventory", "inventory_2", "4. สินค้า", menuItemsFor({
            {"master_product", "ทะเบียนสินค้า สินค้า"},
            {"price_list", "ตารางราคาขาย ราคา"},
            {"stock_adjust", "ปรับปรุงสต๊อก สต๊อก"}})},
        {"", "exp_gl", "menu_book", "5. บัญชี", menuItemsFor({
            {"gl_journal", "สมุดรายวันทั่วไป gl"},
            {"gl_account", "ผังบัญชี"}})},
        {"ระบบ", "system", "settings", "สำรองข้อมูล & แจ้งเตือน", {
            {"backup_line", "backup", "สำรองข้อมูล & LINE", "สำรองอัตโนมัติ · แจ้งเตือน", "สำรองข้อมูล backup line oa แจ้งเตือน"}}},
    };
    // clang-format on
    return groups;
}

} // namespace kavolin
