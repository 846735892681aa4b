// Each preset imports a file shaped like its source's.
#include "app/exchange/mapping/profiles.h"
#include "tests/import_stories/import_story.h"

namespace kavolin {
namespace {

struct Source {
    const char *name;
    QStringList rows; ///< With ";" between the cells.
    int documents;
    QStringList exported;
};

// clang-format off
const Source sources[] = {
    {"shopee_sales",
     {"หมายเลขคำสั่งซื้อ;สถานะการสั่งซื้อ;ชื่อผู้ใช้ (ผู้ซื้อ);วันที่ทำการสั่งซื้อ;ชื่อสินค้า;เลขอ้างอิง SKU (SKU Reference No.);"
      "ราคาตั้งต้น;จำนวน;ราคาขายสุทธิ;ส่วนลดจากผู้ขาย",
      "260727K3M9QX1A;สำเร็จแล้ว;nid_shop;2026-07-27 21:18;🔥 ส่งฟรี | กระดาษถ่ายเอกสาร A4 80 แกรม แพ็คสุดคุ้ม พร้อมส่งจากกรุงเทพฯ "
      "ออกใบกำกับภาษีได้;P-0001;120.00;2;107.00;14.00",
      "260727K3M9QX1A;สำเร็จแล้ว;nid_shop;2026-07-27 21:18;ตรายาง;สค-01;195.00;1;121.00;0.00"},
     1, {"|20260727|SHOPEE|*|nid_shop|P-0001|*ส่งฟรี*|2|107|14|I|*|200|300|21|321\n", "|SHOPEE|*|สค-01|ตรายาง|1|121|"}},
    {"lazada_sales",
     {"orderItemId;sellerSku;createTime;orderNumber;customerName;paidPrice;unitPrice;itemName;qty",
      "1017734500011;P-0001;27 Jul 2026 21:18;1017734500000001;สม***ใจ;100.00;107.00;กระดาษ A4;9",
      "1017734500012;P-0001;27 Jul 2026 21:18;1017734500000001;สม***ใจ;100.00;107.00;กระดาษ A4;9",
      "1017734500021;P-0004;03 Aug 2026 08:05;1017734500000002;A***n;1,605.00;1,605.00;Toner;9"},
     2, {"|20260727|LAZADA|*|P-0001|กระดาษ A4|1|107|*|200|14|214\n", "|20260803|LAZADA|*|1500|105|1605\n"}},
    {"tiktok_sales",
     {"Order ID;Order Status;Seller SKU;Product Name;Quantity;SKU Unit Original Price;SKU Seller Discount;Created Time;"
      "Buyer Username",
      "579812345678901234;Completed;P-0003;แฟ้ม;4;89;35;27/07/2026 20:33:12\t;mali.th"},
     1, {"|20260727|TIKTOK|*|mali.th|P-0003|แฟ้ม|4|89|35|I|*|300|21|321\n"}},
    {"grabfood_sales",
     {"Store Name;Date;Order ID;Item Name;Quantity;Gross Sales;Commission",
      "ใบบุญ รัชดา;27 Jul 2026 21:18;GF-512;ชุดเครื่องเขียน;1;฿535.00;-160.50"},
     1, {"|20260727|GRAB|*|ใบบุญ รัชดา|GRAB-FOOD|ชุดเครื่องเขียน|1|535|*|500|35|535\n"}},
    {"flowaccount_sales",
     {"วันที่;เลขที่เอกสาร;รหัสลูกค้า;รหัสสินค้า;รายการ;จำนวน;ราคาต่อหน่วย;ส่วนลด;หมายเหตุ",
      "27/07/2569;INV2026070001;C0002;P-0002;ปากกา;5;220.00;100.00;ส่งพรุ่งนี้",
      "28/07/2569;INV2026070002;C0002;P-0007;ซอง;1,000;0.935;;",
      "28/07/2569;INV2026070002;C0002;P-0003;ของแถม;1;0;;"},
     2, {"|20260727|C0002|*|P-0002|ปากกา|5|220|100|E|*|1000|70|1070\n", "|20260728|*|ซอง|1000|*|935|65.45|1000.45\n",
         "|ของแถม|1|0|"}},
    {"flowaccount_expense",
     {"วันที่;เลขที่เอกสาร;รหัสผู้จำหน่าย;เลขที่ใบกำกับภาษี;รายละเอียด;มูลค่ารวม;หัก ณ ที่จ่าย;หมายเหตุ",
      "27/07/2026;EXP2026070001;S0004;TX-7781;ค่าขนส่งสินค้า;2,000.00;20.00;"},
     1, {"|20260727|S0004|TX-7781|*|CASH|*|1|S53|*|ค่าขนส่งสินค้า|2000|20|E|*|2000|140|2140\n"}},
};
// clang-format on

class Preset : public ImportStory, public testing::WithParamInterface<int> {};

TEST_P(Preset, ImportsAFileShapedLikeItsSource)
{
    const Source &source = sources[GetParam()];
    const MappingProfile &preset = mappingPresets()[GetParam()];
    SheetRows rows;
    for (const QString &row : source.rows)
        rows << row.split(';');
    writeFile(rows);

    app.open(preset.moduleId);
    app.choose(preset.name);
    app.click("ลงบัญชี GL อัตโนมัติ");
    ASSERT_NO_FATAL_FAILURE(importFile(source.documents));
    const QString text = exported();
    for (const QString &line : source.exported)
        EXPECT_THAT(text, HoldsLike(line));
}

INSTANTIATE_TEST_SUITE_P(, Preset, testing::Range(0, int(std::size(sources))),
                         [](const auto &each) { return sources[each.param].name; });

} // namespace
} // namespace kavolin
