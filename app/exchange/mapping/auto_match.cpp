/*
 * Proposes a sheet header for each column of a module's template. Each field is first sought by
 * its own name, and only when no header equals it do the synonyms get a turn. The result maps
 * fields to headers as the sheet spells them, and a field without a match is simply absent.
 */
#include "app/exchange/mapping/auto_match.h"

#include "app/sheets/excel_rows.h"

#include <algorithm>

namespace kavolin {

namespace {

/// What other systems call each field, in lower case.
const QMap<QString, QStringList> &columnSynonyms()
{
    // The entries are compared with normalised headers by a case-sensitive contains(), so a new
    // one must be written in the form that normaliseHeader produces, or it will not match. Their
    // order within a field has no effect.
    static const QMap<QString, QStringList> synonyms{
        {"bill_ref",
         {"bill_ref", "หมายเลขคำสั่งซื้อ", "เลขที่คำสั่งซื้อ", "order id", "order sn", "order number", "เลขที่บิล", "เลขที่เอกสาร",
          "invoice no", "ref"}},
        {"docdat",
         {"docdat", "วันที่สั่งซื้อ", "วันที่สร้างคำสั่งซื้อ", "วันที่ทำการสั่งซื้อ", "order date", "created time", "created at", "วันที่",
          "date"}},
        {"cuscod", {"cuscod", "รหัสลูกค้า", "ชื่อผู้ใช้ (ผู้ซื้อ)", "ผู้ซื้อ", "customer code", "buyer username", "customer"}},
        {"supcod", {"supcod", "รหัสผู้จำหน่าย", "supplier code", "vendor code", "ผู้จำหน่าย"}},
        {"stkcod",
         {"stkcod", "เลขอ้างอิง sku", "sku reference", "seller sku", "รหัสสินค้า", "sku", "product code", "item code",
          "barcode"}},
        {"stkdes", {"stkdes", "ชื่อสินค้า", "product name", "รายการสินค้า", "item name", "variation"}},
        {"loccod", {"loccod", "รหัสคลัง", "คลังสินค้า", "warehouse", "location"}},
        {"qty", {"qty", "จำนวน", "quantity", "จำนวนสินค้า"}},
        {"unitpr",
         {"unitpr", "ราคาขาย", "ราคาตั้งต้น", "ราคาต่อหน่วย", "ราคาสุทธิ", "deal price", "unit price", "price", "ราคา"}},
        {"line_disc", {"line_disc", "ส่วนลด", "ส่วนลดจากผู้ขาย", "discount", "seller discount"}},
        {"bill_disc", {"bill_disc", "ส่วนลดท้ายบิล", "voucher", "โค้ดส่วนลด"}},
        {"remark", {"remark", "หมายเหตุ", "หมายเหตุจากผู้ซื้อ", "note", "buyer note"}},
        {"youref", {"youref", "เลขที่อ้างอิง", "tracking number", "หมายเลขติดตามพัสดุ"}},
        {"refnum", {"refnum", "เลขที่ใบกำกับภาษี", "เลขที่บิลซัพ", "tax invoice"}},
        {"cusnam", {"cusnam", "ชื่อลูกค้า", "ชื่อบริษัท", "customer name"}},
        {"supnam", {"supnam", "ชื่อผู้จำหน่าย", "supplier name"}},
        {"telnum", {"telnum", "เบอร์โทร", "โทรศัพท์", "phone", "tel"}},
        {"taxid", {"taxid", "เลขประจำตัวผู้เสียภาษี", "เลขผู้เสียภาษี", "tax id"}},
        {"bill_docnum", {"bill_docnum", "เลขที่บิล", "invoice no", "docnum"}},
        {"payamt", {"payamt", "ยอดชำระ", "ยอดรับชำระ", "amount paid", "payment amount"}},
    };
    return synonyms;
}

} // namespace

// If normaliseHeader turns "Order ID" into "order id", no header equals bill_ref, but the synonym
// "order id" fits, and bill_ref is mapped to "Order ID".
QMap<QString, QString> autoMatchColumns(const ExpressModule &module, const QStringList &headers)
{
    QMap<QString, QString> matches;
    for (const QString &field : module.templateColumns) {
        // A field that the table lacks gets an empty list, so only its exact name can match.
        const QStringList synonyms = columnSynonyms().value(field);
        const auto holdsSynonym = [&](const QString &header) {
            return std::ranges::any_of(synonyms, [&](const QString &synonym) { return header.contains(synonym); });
        };
        // The normalising is a projection: it serves the comparison only, and the iterator still
        // points at the original header. As this pass covers all headers first, a "cusnam" in the
        // last column beats a "customer name" in the first.
        auto found = std::ranges::find(headers, field, ExcelRows::normaliseHeader);
        if (found == headers.end())
            found = std::ranges::find_if(headers, holdsSynonym, ExcelRows::normaliseHeader);
        // A header is not used up by a match. "invoice no" is a synonym of both bill_ref and
        // bill_docnum, so a template with both fields can map them to the same column.
        if (found != headers.end())
            matches.insert(field, *found);
    }
    return matches;
}

} // namespace kavolin
