#include "app/foundation/catalogue.h"

#include <algorithm>

namespace kavolin {
namespace {

struct TemplateColumn {
    const char *name;
    const char *sample;
};

ExpressModule entry(ExpressModule module, std::initializer_list<TemplateColumn> columns)
{
    for (const auto &[name, sample] : columns) {
        module.templateColumns.append(name);
        module.sampleRow.append(sample);
    }
    return module;
}

} // namespace

const QList<ExpressModule> &expressModules()
{
    using enum ExpressModuleKind;
    constexpr auto documents = "เอกสารซื้อ–ขาย";
    constexpr auto masters = "ทะเบียนหลัก";

    // clang-format off
    static const QList<ExpressModule> modules{
        entry({.key = "sales_invoice", .group = documents, .title = "บิลขาย", .subtitle = "ขายเชื่อ / ขายสด",
               .icon = "point_of_sale", .kind = documentLines, .exportMode = "EXPORT_SALES", .cancellable = true,
               .hasCutStockOption = true, .hasPostGlOption = true, .bookDocTypes = {"IV", "HS", "CS", "IN"}},
              {{"bill_ref", "BILL-001"}, {"docnum", ""}, {"docdat", "2026-12-16"}, {"cuscod", "C0001"},
               {"slmcod", ""}, {"depcod", ""}, {"loccod", "01"}, {"paytrm", "30"}, {"bill_disc", "0"},
               {"remark", "ตัวอย่างบิลขาย"}, {"stkcod", "P-0001"}, {"stkdes", ""}, {"qty", "2"},
               {"unitpr", "107.00"}, {"line_disc", "0"}}),

        entry({.key = "purchase_bill", .group = documents, .title = "บิลซื้อ", .subtitle = "ซื้อเชื่อ / ซื้อสด",
               .icon = "shopping_cart", .kind = documentLines, .exportMode = "EXPORT_PURCHASE", .cancellable = true,
               .hasCutStockOption = true, .hasPostGlOption = true, .bookDocTypes = {"RR", "HP", "PU"}},
              {{"bill_ref", "PU-001"}, {"docnum", ""}, {"docdat", "2026-12-16"}, {"supcod", "S0001"},
               {"refnum", "INV-SUP-01"}, {"depcod", ""}, {"loccod", "01"}, {"paytrm", "30"}, {"bill_disc", "0"},
               {"remark", "ตัวอย่างบิลซื้อ"}, {"stkcod", "P-0001"}, {"stkdes", ""}, {"qty", "5"},
               {"unitpr", "100.00"}, {"line_disc", "0"}}),

        entry({.key = "credit_note", .group = documents, .title = "ใบลดหนี้", .subtitle = "รับคืน / ลดหนี้ลูกค้า",
               .icon = "assignment_return", .kind = documentLines, .exportMode = "EXPORT_CN", .cancellable = true,
               .hasCutStockOption = true, .bookDocTypes = {"SR", "SL", "CN"}},
              {{"bill_ref", "CN-001"}, {"docnum", ""}, {"docdat", "2026-12-16"}, {"cuscod", "C0001"},
               {"youref", "IV6900001"}, {"slmcod", ""}, {"depcod", ""}, {"loccod", "01"}, {"bill_disc", "0"},
               {"remark", "รับคืนสินค้า"}, {"stkcod", "P-0001"}, {"stkdes", ""}, {"qty", "1"}, {"unitpr", "107.00"},
               {"line_disc", "0"}}),

        entry({.key = "receipt", .group = documents, .title = "ใบเสร็จรับเงิน", .subtitle = "รับชำระหนี้ลูกค้า",
               .icon = "payments", .kind = settlement, .exportMode = "EXPORT_RECEIPT",
               .bookDocTypes = {"RE", "RT", "RC"}},
              {{"bill_ref", "RCP-001"}, {"docnum", ""}, {"docdat", "2026-12-16"}, {"cuscod", "C0001"},
               {"slmcod", ""}, {"bill_docnum", "IV6900001"}, {"payamt", "1070.00"}}),

        entry({.key = "payment", .group = documents, .title = "ใบสำคัญจ่าย", .subtitle = "จ่ายชำระเจ้าหนี้",
               .icon = "account_balance_wallet", .kind = settlement, .exportMode = "EXPORT_PAYMENT",
               .bookDocTypes = {"PS", "PV", "PA"}},
              {{"bill_ref", "PAY-001"}, {"docnum", ""}, {"docdat", "2026-12-16"}, {"supcod", "S0001"},
               {"bill_docnum", "RR6900001"}, {"payamt", "500.00"}}),

        entry({.key = "master_customer", .group = masters, .title = "ทะเบียนลูกค้า",
               .subtitle = "เพิ่ม / แก้ไขรายชื่อลูกค้า", .icon = "people", .kind = master,
               .exportMode = "EXPORT_MASTER", .masterTable = "ARMAS"},
              {{"cuscod", "C9999"}, {"prenam", "บจก."}, {"cusnam", "ลูกค้าทดสอบ จำกัด"},
               {"addr01", "123 ถ.สุขุมวิท"}, {"addr02", "คลองเตย"}, {"addr03", "กรุงเทพฯ"}, {"zipcod", "10110"},
               {"telnum", "02-000-0000"}, {"taxid", "0105500000001"}, {"paytrm", "30"}, {"slmcod", ""},
               {"crline", "100000"}}),

        entry({.key = "master_supplier", .group = masters, .title = "ทะเบียนผู้จำหน่าย",
               .subtitle = "เพิ่ม / แก้ไขรายชื่อผู้ขาย", .icon = "local_shipping", .kind = master,
               .exportMode = "EXPORT_MASTER", .masterTable = "APMAS"},
              {{"supcod", "S9999"}, {"prenam", "บจก."}, {"supnam", "ผู้จำหน่ายทดสอบ จำกัด"},
               {"addr01", "456 ถ.พระราม 2"}, {"addr02", "บางขุนเทียน"}, {"addr03", "กรุงเทพฯ"}, {"zipcod", "10150"},
               {"telnum", "02-111-1111"}, {"taxid", "0105500000002"}, {"paytrm", "30"}, {"crline", "200000"}}),

        entry({.key = "master_product", .group = masters, .title = "ทะเบียนสินค้า",
               .subtitle = "เพิ่ม / แก้ไขรายการสินค้า", .icon = "inventory_2", .kind = master,
               .exportMode = "EXPORT_MASTER", .masterTable = "STMAS"},
              {{"stkcod", "TEST-001"}, {"stkdes", "สินค้าทดสอบ 1"}, {"stkdes2", "Test Product 1"}, {"stkgrp", "01"},
               {"stktyp", "0"}, {"qucod", "ชิ้น"}, {"sellpr1", "100.00"}, {"sellpr2", "90.00"}, {"loccod", "01"}}),

        entry({.key = "price_list", .group = masters, .title = "ตารางราคาขาย",
               .subtitle = "อัปเดตราคาขาย 1–5 เป็นชุด", .icon = "sell", .kind = master,
               .exportMode = "EXPORT_MASTER", .masterTable = "STMAS_PRICE"},
              {{"stkcod", "TEST-001"}, {"stkdes", "สินค้าทดสอบ 1"}, {"sellpr1", "120.00"}, {"sellpr2", "110.00"},
               {"sellpr3", "100.00"}, {"sellpr4", ""}, {"sellpr5", ""}}),

        entry({.key = "gl_journal", .group = documents, .title = "สมุดรายวันทั่วไป",
               .subtitle = "บันทึกบัญชีรายวัน", .icon = "menu_book", .kind = glJournal, .exportMode = "EXPORT_GL",
               .cancellable = true, .bookDocTypes = {"GL"}},
              {{"bill_ref", "JV-001"}, {"voucher", ""}, {"voudat", "2026-12-17"}, {"refnum", ""},
               {"descrp", "บันทึกค่าใช้จ่ายประจำวัน"}, {"accnum", "5200-02"}, {"depcod", ""},
               {"line_descrp", "ค่าน้ำมันรถ"}, {"debit", "100.00"}, {"credit", "0"}}),

        entry({.key = "gl_account", .group = masters, .title = "ผังบัญชี", .subtitle = "ส่งออก / เพิ่มรหัสบัญชี",
               .icon = "account_tree", .kind = master, .exportMode = "EXPORT_MASTER", .masterTable = "GLACC"},
              {{"accnum", "5200-99"}, {"accnam", "ค่าใช้จ่ายทดสอบ"}, {"accnam2", "Test Expense"}, {"level", "5"},
               {"parent", "5200-00"}, {"group", "5"}, {"acctyp", "0"}, {"usedep", "N"}, {"usejob", "N"},
               {"nature", "0"}, {"status", "A"}}),

        entry({.key = "other_expense", .group = documents, .title = "ค่าใช้จ่ายอื่น ๆ",
               .subtitle = "จ่ายเงินสด / โอน / เช็ค", .icon = "receipt_long", .kind = p1Doc,
               .exportMode = "EXPORT_OE", .cancellable = true, .hasPostGlOption = true,
               .bookDocTypes = {"OE", "ON"}},
              {{"bill_ref", "OE-001"}, {"docnum", ""}, {"docdat", "2026-12-18"}, {"supcod", "S0001"},
               {"refnum", "INV-EXP-01"}, {"depcod", ""}, {"pay_type", "CASH"}, {"bnkacc", ""}, {"chqnum", ""},
               {"chqdat", ""}, {"wht_rate", "3"}, {"wht_type", "S53"}, {"wht_desc", "ค่าขนส่ง"},
               {"remark", "ตัวอย่างค่าใช้จ่ายอื่น ๆ"}, {"stkcod", "5200-05"}, {"stkdes", "ค่าขนส่ง"},
               {"amount", "1000.00"}}),

        entry({.key = "other_income", .group = documents, .title = "รายได้อื่น ๆ",
               .subtitle = "รับเงินสด / โอน / เช็ค", .icon = "savings", .kind = p1Doc, .exportMode = "EXPORT_OI",
               .cancellable = true, .hasPostGlOption = true, .bookDocTypes = {"OI", "OT"}},
              {{"bill_ref", "OI-001"}, {"docnum", ""}, {"docdat", "2026-12-18"}, {"cuscod", "C0001"},
               {"slmcod", ""}, {"depcod", ""}, {"pay_type", "CASH"}, {"bnkacc", ""}, {"chqnum", ""}, {"chqdat", ""},
               {"wht_amt", "0"}, {"remark", "ตัวอย่างรายได้อื่น ๆ"}, {"stkcod", "4200-01"},
               {"stkdes", "รายได้เบ็ดเตล็ด"}, {"amount", "2500.00"}}),

        entry({.key = "deposit_pay", .group = documents, .title = "จ่ายเงินมัดจำ",
               .subtitle = "จ่ายมัดจำให้ผู้จำหน่าย", .icon = "outbox", .kind = p1Doc, .exportMode = "EXPORT_AE",
               .cancellable = true, .hasPostGlOption = true, .bookDocTypes = {"AE"}},
              {{"bill_ref", "AE-001"}, {"docnum", ""}, {"docdat", "2026-12-18"}, {"supcod", "S0001"},
               {"refnum", "DEP-01"}, {"depcod", ""}, {"pay_type", "TRANSFER"}, {"bnkacc", "S1"}, {"chqnum", ""},
               {"chqdat", ""}, {"wht_rate", "0"}, {"wht_type", "S53"}, {"descrp", "จ่ายมัดจำค่าสินค้า"},
               {"amount", "5000.00"}}),

        entry({.key = "deposit_receive", .group = documents, .title = "รับเงินมัดจำ",
               .subtitle = "รับมัดจำจากลูกค้า", .icon = "move_to_inbox", .kind = p1Doc, .exportMode = "EXPORT_AI",
               .cancellable = true, .hasPostGlOption = true, .bookDocTypes = {"AI"}},
              {{"bill_ref", "AI-001"}, {"docnum", ""}, {"docdat", "2026-12-18"}, {"cuscod", "C0001"},
               {"slmcod", ""}, {"depcod", ""}, {"pay_type", "TRANSFER"}, {"bnkacc", "S1"}, {"chqnum", ""},
               {"chqdat", ""}, {"wht_amt", "0"}, {"descrp", "รับมัดจำค่าสินค้า"}, {"amount", "2500.00"}}),

        entry({.key = "wht_tax", .group = documents, .title = "ภาษีหัก ณ ที่จ่าย",
               .subtitle = "นำเข้า / ส่งออก ภ.ง.ด.3, 53", .icon = "gavel", .kind = whtTax,
               .exportMode = "EXPORT_WHT", .cancellable = true},
              {{"taxnum", "WHT-690001"}, {"taxdat", "2026-12-18"}, {"refnum", "OE6900001"},
               {"refdat", "2026-12-18"}, {"taxprd", "2026-12-01"}, {"depcod", ""}, {"people", "S0001"},
               {"prenam", "บจก."}, {"name", "ผู้จำหน่ายทดสอบ จำกัด"}, {"addr", ""}, {"taxid", "0105500000002"},
               {"orgnum", "0"}, {"taxtyp", "S53"}, {"taxcond", "1"}, {"taxdes", "ค่าขนส่ง"}, {"amount", "1000.00"},
               {"taxrat", "3.00"}, {"taxamt", "30.00"}}),

        entry({.key = "vat_book", .group = documents, .title = "แฟ้มภาษีซื้อ–ขาย",
               .subtitle = "นำเข้า / ส่งออกสรุป ภ.พ.30", .icon = "calculate", .kind = vatBook,
               .exportMode = "EXPORT_VAT", .cancellable = true},
              {{"vatrec", "P"}, {"vatdat", "2026-12-18"}, {"docdat", "2026-12-18"}, {"vatprd", "2026-12-01"},
               {"docnum", "TAX-690001"}, {"refnum", "TAX-690001"}, {"depcod", ""}, {"prenam", "บจก."},
               {"descrp", "ผู้จำหน่ายทดสอบ จำกัด"}, {"taxid", "0105500000002"}, {"orgnum", "0"},
               {"amt01", "1000.00"}, {"vat01", "70.00"}, {"amtrat0", "0.00"}, {"late", ""}, {"remark", ""}}),

        entry({.key = "purchase_order", .group = documents, .title = "ใบสั่งซื้อ",
               .subtitle = "สั่งซื้อสินค้าจากผู้จำหน่าย", .icon = "shopping_bag", .kind = documentLines,
               .exportMode = "EXPORT_PO", .cancellable = true, .bookDocTypes = {"PO", "PB"}},
              {{"bill_ref", "PO-001"}, {"docnum", ""}, {"docdat", "2026-12-18"}, {"rcvdat", "2026-12-25"},
               {"supcod", "S0001"}, {"depcod", ""}, {"loccod", "01"}, {"paytrm", "30"}, {"bill_disc", "0"},
               {"youref", "สั่งซื้อรอบเดือน"}, {"stkcod", "P-0001"}, {"stkdes", ""}, {"qty", "10"},
               {"unitpr", "100.00"}, {"line_disc", "0"}}),

        entry({.key = "sales_order", .group = documents, .title = "ใบสั่งขาย", .subtitle = "รับคำสั่งซื้อจากลูกค้า",
               .icon = "assignment", .kind = documentLines, .exportMode = "EXPORT_SO", .cancellable = true,
               .bookDocTypes = {"SO"}},
              {{"bill_ref", "SO-001"}, {"docnum", ""}, {"docdat", "2026-12-18"}, {"dlvdat", "2026-12-20"},
               {"cuscod", "C0001"}, {"slmcod", ""}, {"depcod", ""}, {"loccod", "01"}, {"paytrm", "30"},
               {"bill_disc", "0"}, {"youref", "สั่งซื้อจากลูกค้า"}, {"stkcod", "P-0001"}, {"stkdes", ""},
               {"qty", "2"}, {"unitpr", "107.00"}, {"line_disc", "0"}}),

        entry({.key = "quotation", .group = documents, .title = "ใบเสนอราคา", .subtitle = "ออกใบเสนอราคาลูกค้า",
               .icon = "request_quote", .kind = documentLines, .exportMode = "EXPORT_QT", .cancellable = true,
               .bookDocTypes = {"QT", "QU", "QB", "QD"}},
              {{"bill_ref", "QT-001"}, {"docnum", ""}, {"docdat", "2026-12-18"}, {"cuscod", "C0001"},
               {"slmcod", ""}, {"depcod", ""}, {"paytrm", "30"}, {"bill_disc", "0"}, {"youref", "ใบเสนอราคาทดสอบ"},
               {"stkcod", "P-0001"}, {"stkdes", ""}, {"qty", "1"}, {"unitpr", "1070.00"}, {"line_disc", "0"}}),

        entry({.key = "stock_adjust", .group = documents, .title = "ปรับปรุงสต๊อก",
               .subtitle = "เพิ่ม / ลดยอดสินค้าคงเหลือ", .icon = "tune", .kind = stockAdjust,
               .exportMode = "EXPORT_STOCK_ADJ", .cancellable = true, .hasCutStockOption = true,
               .bookDocTypes = {"AJ"}},
              {{"bill_ref", "ADJ-001"}, {"docnum", ""}, {"docdat", "2026-12-18"}, {"depcod", ""}, {"loccod", "01"},
               {"stkcod", "P-0001"}, {"stkdes", ""}, {"qty", "5"}, {"unitpr", "100.00"}}),
    };
    // clang-format on
    return modules;
}

const ExpressModule *moduleByKey(const QString &key)
{
    const auto &modules = expressModules();
    const auto found = std::ranges::find(modules, key, &ExpressModule::key);
    return found == modules.end() ? nullptr : &*found;
}

} // namespace kavolin
