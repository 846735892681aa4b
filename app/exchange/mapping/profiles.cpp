/*
 * Holds the built-in mappings and the rules for filtering, replacing and picking profiles in a
 * list that the caller owns. Built-in and user profiles share one type and are told apart by the
 * prefix of their id alone. Of these functions `storeProfile` is the one that changes the given
 * list; the order it keeps matters, because `profileFitting` takes the first profile that fits.
 */
#include "app/exchange/mapping/profiles.h"

#include <algorithm>

namespace kavolin {

// Built on the first call and shared by reference afterwards. Each entry gives id, name, module,
// field to column, and field to constant; its id must begin with "preset_" for `isPreset` to know
// it. A field that the export has no column for can be given a constant: the Lazada entry maps no
// `qty` and fixes it at 1.
const QList<MappingProfile> &mappingPresets()
{
    // clang-format off
    static const QList<MappingProfile> presets{
        {"preset_shopee_sales", "⭐ Shopee Seller Center (รายงานคำสั่งซื้อ)", "sales_invoice",
         {{"bill_ref", "หมายเลขคำสั่งซื้อ"}, {"docdat", "วันที่ทำการสั่งซื้อ"},
          {"stkcod", "เลขอ้างอิง SKU (SKU Reference No.)"}, {"stkdes", "ชื่อสินค้า"}, {"qty", "จำนวน"},
          {"unitpr", "ราคาขายสุทธิ"}, {"line_disc", "ส่วนลดจากผู้ขาย"}, {"remark", "ชื่อผู้ใช้ (ผู้ซื้อ)"}},
         {{"cuscod", "SHOPEE"}, {"loccod", "01"}, {"vat_mode", "I"}}},

        {"preset_lazada_sales", "⭐ Lazada Seller Center (Order Export)", "sales_invoice",
         {{"bill_ref", "orderNumber"}, {"docdat", "createTime"}, {"stkcod", "sellerSku"}, {"stkdes", "itemName"},
          {"unitpr", "unitPrice"}, {"remark", "customerName"}},
         {{"cuscod", "LAZADA"}, {"qty", "1"}, {"loccod", "01"}, {"vat_mode", "I"}}},

        {"preset_tiktok_sales", "⭐ TikTok Shop Seller Center (Orders)", "sales_invoice",
         {{"bill_ref", "Order ID"}, {"docdat", "Created Time"}, {"stkcod", "Seller SKU"}, {"stkdes", "Product Name"},
          {"qty", "Quantity"}, {"unitpr", "SKU Unit Original Price"}, {"line_disc", "SKU Seller Discount"},
          {"remark", "Buyer Username"}},
         {{"cuscod", "TIKTOK"}, {"loccod", "01"}, {"vat_mode", "I"}}},

        {"preset_grabfood_sales", "⭐ GrabFood / GrabMart (รายงานยอดขาย)", "sales_invoice",
         {{"bill_ref", "Order ID"}, {"docdat", "Date"}, {"stkdes", "Item Name"}, {"qty", "Quantity"},
          {"unitpr", "Gross Sales"}, {"remark", "Store Name"}},
         {{"cuscod", "GRAB"}, {"stkcod", "GRAB-FOOD"}, {"loccod", "01"}, {"vat_mode", "I"}}},

        {"preset_flowaccount_sales", "⭐ FlowAccount (รายงานขาย / ใบกำกับภาษี)", "sales_invoice",
         {{"bill_ref", "เลขที่เอกสาร"}, {"docdat", "วันที่"}, {"cuscod", "รหัสลูกค้า"}, {"stkcod", "รหัสสินค้า"},
          {"stkdes", "รายการ"}, {"qty", "จำนวน"}, {"unitpr", "ราคาต่อหน่วย"}, {"line_disc", "ส่วนลด"},
          {"remark", "หมายเหตุ"}},
         {{"loccod", "01"}, {"vat_mode", "E"}}},

        {"preset_flowaccount_expense", "⭐ FlowAccount (รายงานค่าใช้จ่าย → OE)", "other_expense",
         {{"bill_ref", "เลขที่เอกสาร"}, {"docdat", "วันที่"}, {"supcod", "รหัสผู้จำหน่าย"},
          {"refnum", "เลขที่ใบกำกับภาษี"}, {"stkdes", "รายละเอียด"}, {"amount", "มูลค่ารวม"},
          {"wht_amt", "หัก ณ ที่จ่าย"}, {"remark", "หมายเหตุ"}},
         {{"pay_type", "CASH"}, {"vat_mode", "E"}}},
    };
    // clang-format on
    return presets;
}

QList<MappingProfile> presetsForModule(const QString &moduleKey)
{
    return profilesOfModule(mappingPresets(), moduleKey);
}

bool isPreset(const MappingProfile &profile)
{
    return profile.id.startsWith(u"preset_");
}

QList<MappingProfile> profilesOfModule(const QList<MappingProfile> &stored, const QString &moduleKey)
{
    // Filters a copy, so the caller's list stays whole.
    QList<MappingProfile> profiles = stored;
    profiles.removeIf([&](const MappingProfile &profile) { return profile.moduleId != moduleKey; });
    return profiles;
}

void storeProfile(QList<MappingProfile> &stored, const MappingProfile &profile)
{
    // The id goes first, so a renamed profile replaces its old self instead of becoming a second
    // entry.
    auto place = std::ranges::find(stored, profile.id, &MappingProfile::id);
    if (place == stored.end()) {
        // Saving under a name already used in the module overwrites that entry, id included: with
        // "prof_1" stored as "POS", a new "prof_2" named "POS" takes its place. The same name in
        // another module is left alone.
        place = std::ranges::find_if(stored, [&](const MappingProfile &other) {
            return other.moduleId == profile.moduleId && other.name == profile.name;
        });
    }
    if (place == stored.end())
        stored.append(profile);
    else
        *place = profile;
}

std::optional<MappingProfile> profileFitting(const QList<MappingProfile> &stored, const QString &moduleKey,
                                             const QStringList &headers)
{
    const auto isHeader = [&](const QString &column) { return headers.contains(column); };
    for (const MappingProfile &profile : profilesOfModule(stored, moduleKey)) {
        // Iterating a QMap gives its values, here the column names, so this counts the fields
        // whose column is in the file. A profile for "Order ID", "Date" and "Store Name" fits a
        // file with "Order ID", "Quantity" and "Date", as two are found; one shared name is not
        // enough.
        if (std::ranges::count_if(profile.columnMap, isHeader) >= 2)
            return profile;
    }
    return std::nullopt;
}

} // namespace kavolin
