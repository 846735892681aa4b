/*
 * Tells what a column is called in messages and how wide its codes may be. Both functions look the
 * name up in tables and have an answer for an unknown one: the label falls back to the bare name,
 * the width to the caller's limits and then to nothing. The match is exact, so names have to come
 * in lower case.
 */
#include "server/validation/columns.h"

namespace server {

// Searches a map that is built on the first call and shared by later ones. Its keys and values are
// views of string literals, so they stay valid as long as the program runs. Of two entries with
// the same key the map silently keeps one, so look for an existing entry before adding a column.
std::string columnLabel(std::string_view column)
{
    // clang-format off
    static const std::map<std::string_view, std::string_view> meanings = {
        {"accnam", "ชื่อบัญชี"}, {"accnam2", "ชื่อบัญชี (อังกฤษ)"}, {"accnum", "เลขที่บัญชี"},
        {"acctyp", "ประเภทบัญชี"}, {"addr", "ที่อยู่ผู้ถูกหักภาษี"}, {"addr01", "ที่อยู่ บรรทัด 1"},
        {"addr02", "ที่อยู่ บรรทัด 2"}, {"addr03", "ที่อยู่ บรรทัด 3"}, {"amount", "จำนวนเงิน"},
        {"amt01", "มูลค่าฐานภาษี"}, {"amtrat0", "มูลค่าอัตรา 0%"}, {"bill_disc", "ส่วนลดท้ายบิล"},
        {"bill_docnum", "เลขที่บิลที่ตัดชำระ"}, {"bnkacc", "รหัสบัญชีธนาคาร"}, {"chqdat", "วันที่เช็ค"},
        {"chqnum", "เลขที่เช็ค"}, {"credit", "ยอดเครดิต"}, {"crline", "วงเงิน"}, {"cuscod", "รหัสลูกค้า"},
        {"cusnam", "ชื่อลูกค้า"}, {"debit", "ยอดเดบิต"}, {"depcod", "รหัสแผนก"}, {"descrp", "คำอธิบาย"},
        {"dlvdat", "วันที่กำหนดส่ง"}, {"docdat", "วันที่เอกสาร"}, {"docnum", "เลขที่เอกสาร"}, {"group", "หมวดบัญชี"},
        {"late", "ยื่นเพิ่มเติม"}, {"level", "ระดับบัญชี"}, {"line_descrp", "คำอธิบายรายการ"},
        {"line_disc", "ส่วนลดรายบรรทัด"}, {"loccod", "รหัสคลัง"}, {"name", "ชื่อผู้ถูกหักภาษี"}, {"netamt", "ยอดรวมสุทธิ"}, {"netval", "มูลค่าก่อน VAT"},
        {"nature", "ลักษณะยอดคงเหลือ"}, {"orgnum", "เลขที่สาขา"}, {"parent", "บัญชีคุม"},
        {"pay_type", "ช่องทางชำระ"}, {"payamt", "ยอดชำระ"}, {"paytrm", "จำนวนวันเครดิต"},
        {"people", "รหัสผู้ถูกหักภาษี"}, {"prenam", "คำนำหน้า"}, {"qty", "จำนวนสินค้า"}, {"qucod", "รหัสหน่วยนับ"},
        {"rcvdat", "วันที่กำหนดรับ"}, {"refdat", "วันที่เอกสารอ้างอิง"}, {"refnum", "เลขที่อ้างอิง"},
        {"remark", "หมายเหตุเอกสาร"}, {"sellpr1", "ราคาขาย 1"}, {"sellpr2", "ราคาขาย 2"},
        {"sellpr3", "ราคาขายระดับ 3"}, {"sellpr4", "ราคาขายระดับ 4"}, {"sellpr5", "ราคาขายระดับ 5"},
        {"slmcod", "รหัสพนักงานขาย"}, {"status", "สถานะบัญชี"}, {"stkcod", "รหัสสินค้า"},
        {"stkdes", "ชื่อสินค้า"}, {"stkdes2", "ชื่อสินค้า (อังกฤษ)"}, {"stkgrp", "หมวดสินค้า"},
        {"stktyp", "ประเภทสินค้า"}, {"supcod", "รหัสผู้จำหน่าย"}, {"supnam", "ชื่อผู้จำหน่าย"},
        {"taxamt", "ภาษีหัก ณ ที่จ่าย"}, {"taxcond", "เงื่อนไขการหัก"}, {"taxdat", "วันที่หักภาษี"},
        {"taxdes", "ประเภทเงินได้"}, {"taxid", "เลขประจำตัวผู้เสียภาษี"}, {"taxnum", "เลขที่หนังสือรับรอง"},
        {"taxprd", "งวดยื่นภาษี"}, {"taxrat", "อัตราภาษีหัก ณ ที่จ่าย"}, {"taxtyp", "แบบภาษี"},
        {"telnum", "เบอร์โทรศัพท์"}, {"trntyp", "ฝั่งเดบิตหรือเครดิต"}, {"trnval", "มูลค่ารายการ"}, {"unitpr", "ราคาต่อหน่วย"},
        {"usedep", "ใช้รหัสแผนก"}, {"usejob", "ใช้รหัสงาน"}, {"vat01", "ภาษีมูลค่าเพิ่ม"}, {"vatamt", "ยอด VAT ของบิล"},
        {"vat_mode", "วิธีคิด VAT"}, {"vatdat", "วันที่ใบกำกับภาษี"}, {"vatprd", "งวดยื่นภาษี"},
        {"vatrec", "ประเภทแฟ้มภาษี"}, {"voucher", "เลขที่ใบสำคัญ"}, {"voudat", "วันที่ใบสำคัญ"},
        {"wht_amt", "ภาษีหัก ณ ที่จ่าย"}, {"wht_desc", "ประเภทเงินได้"}, {"wht_rate", "อัตราภาษีหัก ณ ที่จ่าย"},
        {"wht_type", "แบบภาษี"}, {"youref", "เลขที่บิลเดิม"}, {"zipcod", "รหัสไปรษณีย์"},
    };
    // clang-format on
    const auto meaning = meanings.find(column);
    // A column without an entry still gets a usable label: "abc" becomes "ช่อง abc".
    if (meaning == meanings.end())
        return "ช่อง " + std::string(column);
    return std::string(meaning->second) + " (" + std::string(column) + ")";
}

std::optional<std::size_t> columnWidth(std::string_view column, const FieldLimits &limits)
{
    // The widths that the column guide states for every company. A cheque number leaves room for its two-letter prefix.
    static const FieldLimits fixed = {{"bnkacc", 2}, {"chqnum", 10}, {"people", 10}, {"taxnum", 12}};
    // The fixed widths are searched first and so win over the caller's: with a limit of 8 for
    // chqnum the answer is still 10. A column that the fixed table lacks, such as cuscod, takes
    // its width from the limits.
    for (const FieldLimits *widths : {&fixed, &limits}) {
        if (const auto width = widths->find(column); width != widths->end())
            return width->second;
    }
    // Different from a width of 0: Fields::codeFault() then leaves the length unchecked.
    return std::nullopt;
}

} // namespace server
