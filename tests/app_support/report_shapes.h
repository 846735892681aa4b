// Small reports with the columns that each preset's source really exports, in its order, most of them left blank.
#pragma once

#include "app/sheets/sheet_rows.h"

#include <QMap>

namespace support {

using kavolin::SheetRows;

// Describes one exported sheet as data: the full heading line once, and for each row just the
// cells that have a text. The entries of reportShapes fill the members by position, so name,
// headings and rows must keep this order. Rows can share a number and so form several lines of one
// document: both shopee_sales rows carry the order 260727K3M9QX1A, and the last two
// flowaccount_sales rows are both INV2026070002, while the first is INV2026070001.
struct ReportShape {
    // So "shopee_sales" belongs to "preset_shopee_sales".
    const char *name;     ///< The preset's id without "preset_".
    // The pieces of a long literal join with nothing between them, so each piece but the last must
    // end in ";". Without the one after updateTime, lazada_sales would get a single heading
    // "updateTimertsSla" and 33 columns instead of 34.
    const char *headings; ///< With ";" between them.
    /// The cells that are not blank, as "heading=text".
    QList<QStringList> rows;

    // Puts the headings first and then one row for each entry of `rows`, all as wide as the
    // heading line: lazada_sales, with 34 headings and three entries, gives four rows of 34 cells.
    // Texts go in unchanged, so "1,605.00" keeps its comma, "฿535.00" its sign and the Created
    // Time of tiktok_sales its closing tab, and whatever reads the sheet meets them as they are.
    SheetRows sheet() const
    {
        // QString reads the literal as UTF-8, which the Thai headings need. split() keeps empty
        // parts, so a doubled or trailing ";" would add a column with a blank heading.
        const QStringList heads = QString(headings).split(';');
        SheetRows sheet{heads};
        for (const QStringList &cells : rows) {
            // Starts with an empty text for every heading, so a column that no cell names stays
            // blank and still holds its place.
            QStringList row(heads.size());
            for (const QString &cell : cells) {
                // The key ends at the first "=", so no heading may contain one. indexOf() compares
                // whole headings, case included: in grabfood_sales "Order ID" finds column 5 and
                // is not confused with "Long Order ID" in column 6, and "Quantity=1" goes to
                // column 11. Since each cell looks up its own column, the cells of a row may be
                // listed in any order.
                const qsizetype column = heads.indexOf(cell.section('=', 0, 0));
                // indexOf() gives -1 for a heading that is not in the list, so where assertions
                // are on, a misspelt key stops here before it is used as an index.
                Q_ASSERT(column >= 0);
                // Takes everything after the first "=", with any further "=" in it: "Note=a=b"
                // would give "a=b". If a row names the same heading twice, the later cell wins.
                row[column] = cell.section('=', 1);
            }
            sheet << row;
        }
        return sheet;
    }
};

// clang-format off
inline const ReportShape reportShapes[] = {
    {"shopee_sales",
     "หมายเลขคำสั่งซื้อ;สถานะการสั่งซื้อ;เหตุผลในการยกเลิกคำสั่งซื้อ;สถานะการคืนเงินหรือคืนสินค้า;หมายเลขติดตามพัสดุ;"
     "ตัวเลือกการจัดส่ง;วิธีการจัดส่ง;วันที่คาดว่าจะทำการจัดส่งสินค้า;เวลาส่งสินค้า;วันที่ทำการสั่งซื้อ;เวลาการชำระสินค้า;"
     "เลขอ้างอิง Parent SKU;ชื่อสินค้า;เลขอ้างอิง SKU (SKU Reference No.);ชื่อตัวเลือก;ราคาตั้งต้น;ราคาขาย;จำนวน;"
     "Returned quantity;ราคาขายสุทธิ;ส่วนลดจาก Shopee;ส่วนลดจากผู้ขาย;โค้ดส่วนลดชำระโดยผู้ขาย;โค้ดส่วนลดชำระโดย Shopee;"
     "โค้ดส่วนลด;เข้าร่วมแคมเปญ bundle deal หรือไม่;ส่วนลดจากการใช้เหรียญ;ค่าคอมมิชชั่น;Transaction Fee;"
     "ค่าจัดส่งที่ชำระโดยผู้ซื้อ;จำนวนเงินทั้งหมด;ชื่อผู้ใช้ (ผู้ซื้อ);ชื่อผู้รับ;หมายเลขโทรศัพท์;จังหวัด;เขต/อำเภอ;"
     "รหัสไปรษณีย์;ที่อยู่ในการจัดส่ง;ประเทศ;หมายเหตุจากผู้ซื้อ;หมายเหตุ",
     {{"หมายเลขคำสั่งซื้อ=260727K3M9QX1A", "สถานะการสั่งซื้อ=สำเร็จแล้ว", "หมายเลขติดตามพัสดุ=TH2607271234",
       "วันที่ทำการสั่งซื้อ=2026-07-27 21:18",
       "ชื่อสินค้า=ส่งฟรี | กระดาษถ่ายเอกสาร A4 80 แกรม แพ็คสุดคุ้ม พร้อมส่งจากกรุงเทพฯ ออกใบกำกับภาษีได้",
       "เลขอ้างอิง SKU (SKU Reference No.)=P-0001", "ราคาตั้งต้น=120.00", "จำนวน=2", "ราคาขายสุทธิ=107.00",
       "ส่วนลดจากผู้ขาย=14.00", "โค้ดส่วนลดชำระโดยผู้ขาย=50.00", "โค้ดส่วนลด=SHOPEE50",
       "จำนวนเงินทั้งหมด=271.00", "ชื่อผู้ใช้ (ผู้ซื้อ)=nid_shop", "หมายเลขโทรศัพท์=66812345678",
       "หมายเหตุจากผู้ซื้อ=ฝากไว้ที่ป้อม"},
      {"หมายเลขคำสั่งซื้อ=260727K3M9QX1A", "สถานะการสั่งซื้อ=สำเร็จแล้ว", "วันที่ทำการสั่งซื้อ=2026-07-27 21:18",
       "ชื่อสินค้า=ตรายาง", "เลขอ้างอิง SKU (SKU Reference No.)=สค-01", "ราคาตั้งต้น=195.00", "จำนวน=1",
       "ราคาขายสุทธิ=121.00", "ส่วนลดจากผู้ขาย=0.00", "ชื่อผู้ใช้ (ผู้ซื้อ)=nid_shop"}}},
    {"lazada_sales",
     "orderItemId;orderType;Guarantee;deliveryType;lazadaId;sellerSku;lazadaSku;wareHouse;createTime;updateTime;"
     "rtsSla;ttsSla;orderNumber;invoiceRequired;invoiceNumber;deliveredDate;customerName;customerEmail;"
     "nationalRegistrationNumber;shippingName;shippingAddress;shippingPhone;shippingCity;shippingPostCode;"
     "shippingCountry;payMethod;paidPrice;unitPrice;sellerDiscountTotal;shippingFee;itemName;variation;trackingCode;"
     "status",
     {{"orderItemId=1017734500011", "sellerSku=P-0001", "wareHouse=dropshipping", "createTime=27 Jul 2026 21:18",
       "orderNumber=1017734500000001", "customerName=สม***ใจ", "shippingPhone=66*****678", "paidPrice=87.00",
       "unitPrice=107.00", "sellerDiscountTotal=-20.00", "itemName=กระดาษ A4", "status=delivered"},
      {"orderItemId=1017734500012", "sellerSku=P-0001", "wareHouse=dropshipping", "createTime=27 Jul 2026 21:18",
       "orderNumber=1017734500000001", "customerName=สม***ใจ", "paidPrice=87.00", "unitPrice=107.00",
       "sellerDiscountTotal=-20.00", "itemName=กระดาษ A4", "status=delivered"},
      {"orderItemId=1017734500021", "sellerSku=P-0004", "wareHouse=dropshipping", "createTime=03 Aug 2026 08:05",
       "orderNumber=1017734500000002", "customerName=A***n", "paidPrice=1,605.00", "unitPrice=1,605.00",
       "sellerDiscountTotal=0.00", "itemName=Toner", "status=delivered"}}},
    {"tiktok_sales",
     "Order ID;Order Status;Order Substatus;Cancelation/Return Type;Normal or Pre-order;SKU ID;Seller SKU;"
     "Product Name;Variation;Quantity;Sku Quantity of return;SKU Unit Original Price;SKU Subtotal Before Discount;"
     "SKU Platform Discount;SKU Seller Discount;SKU Subtotal After Discount;Shipping Fee After Discount;"
     "Original Shipping Fee;Shipping Fee Seller Discount;Shipping Fee Platform Discount;Payment platform discount;"
     "Taxes;Order Amount;Order Refund Amount;Created Time;Paid Time;RTS Time;Shipped Time;Delivered Time;"
     "Cancelled Time;Cancel By;Cancel Reason;Fulfillment Type;Warehouse Name;Tracking ID;Delivery Option;"
     "Shipping Provider Name;Buyer Message;Buyer Username;Recipient;Phone #;Zipcode;Country;Province;District;"
     "Detail Address;Payment Method;Weight(kg);Product Category;Package ID;Seller Note",
     {{"Order ID=579812345678901234", "Order Status=Completed", "SKU ID=1729384756", "Seller SKU=P-0003",
       "Product Name=แฟ้ม", "Quantity=4", "SKU Unit Original Price=89", "SKU Subtotal Before Discount=356",
       "SKU Platform Discount=10", "SKU Seller Discount=35", "Order Amount=311", "Created Time=27/07/2026 20:33:12\t",
       "Warehouse Name=คลังบางนา", "Buyer Username=mali.th", "Phone #=(+66)81*****78"}}},
    {"grabfood_sales",
     "Store Name;Store ID;Updated On;Created On;Date;Order ID;Long Order ID;Booking ID;Order Type;Payment Type;"
     "Item Name;Quantity;Gross Sales;Discount (Merchant-funded);Net Sales;Commission;Tax on Commission;Total;Status",
     {{"Store Name=ใบบุญ รัชดา", "Store ID=3-C2XYZ", "Date=27 Jul 2026 21:18", "Order ID=GF-512",
       "Long Order ID=3-C2XYZ-512", "Order Type=Delivery", "Payment Type=Cashless", "Item Name=ชุดเครื่องเขียน",
       "Quantity=1", "Gross Sales=฿535.00", "Discount (Merchant-funded)=-53.50", "Net Sales=481.50",
       "Commission=-160.50", "Status=Completed"}}},
    {"flowaccount_sales",
     "วันที่;เลขที่เอกสาร;ชื่อลูกค้า;เลขประจำตัวผู้เสียภาษี;สาขา;รหัสลูกค้า;รหัสสินค้า;รายการ;จำนวน;หน่วย;ราคาต่อหน่วย;"
     "ส่วนลด;ส่วนลดท้ายบิล;มูลค่าก่อนภาษี;ภาษีมูลค่าเพิ่ม;ยอดรวมสุทธิ;สถานะ;เลขที่อ้างอิง;พนักงานขาย;หมายเหตุ",
     {{"วันที่=27/07/2569", "เลขที่เอกสาร=INV2026070001", "ชื่อลูกค้า=บริษัท ใบบุญ จำกัด", "รหัสลูกค้า=C0002",
       "รหัสสินค้า=P-0002", "รายการ=ปากกา", "จำนวน=5", "ราคาต่อหน่วย=220.00", "ส่วนลด=100.00",
       "ส่วนลดท้ายบิล=100.00", "สถานะ=อนุมัติ", "เลขที่อ้างอิง=PO-7781", "หมายเหตุ=ส่งพรุ่งนี้"},
      {"วันที่=28/07/2569", "เลขที่เอกสาร=INV2026070002", "รหัสลูกค้า=C0002", "รหัสสินค้า=P-0007", "รายการ=ซอง",
       "จำนวน=1,100", "ราคาต่อหน่วย=0.85"},
      {"วันที่=28/07/2569", "เลขที่เอกสาร=INV2026070002", "รหัสลูกค้า=C0002", "รหัสสินค้า=P-0003",
       "รายการ=ของแถม", "จำนวน=1", "ราคาต่อหน่วย=0"}}},
    {"flowaccount_expense",
     "วันที่;เลขที่เอกสาร;ชื่อผู้จำหน่าย;รหัสผู้จำหน่าย;เลขประจำตัวผู้เสียภาษี;เลขที่ใบกำกับภาษี;รายละเอียด;หมวดหมู่;"
     "มูลค่าก่อนภาษี;ภาษีมูลค่าเพิ่ม;มูลค่ารวม;หัก ณ ที่จ่าย;ยอดชำระ;วิธีชำระเงิน;สถานะ;หมายเหตุ",
     {{"วันที่=27/07/2026", "เลขที่เอกสาร=EXP2026070001", "ชื่อผู้จำหน่าย=ขนส่งด่วน", "รหัสผู้จำหน่าย=S0004",
       "เลขที่ใบกำกับภาษี=TX-7781", "รายละเอียด=ค่าขนส่งสินค้า", "หมวดหมู่=ค่าขนส่ง", "มูลค่าก่อนภาษี=2,000.00",
       "ภาษีมูลค่าเพิ่ม=140.00", "มูลค่ารวม=2,000.00", "หัก ณ ที่จ่าย=20.00", "ยอดชำระ=2,120.00",
       "วิธีชำระเงิน=โอนเงิน", "สถานะ=ชำระแล้ว"}}},
};
// clang-format on

} // namespace support
