/*
 * Explains import columns from two sources: a fixed table of meanings and rules, and what a scan
 * of the company reports about widths and sample values. fieldGuidesOf walks a module's template
 * columns and calls fieldGuideFor for each, which looks the name up in the table and fills the
 * gaps from the scan. A column that the table does not know still gets an entry, built from its
 * own name. Names are compared in lower case, so the table and the width map have to be keyed that
 * way.
 */
#include "app/exchange/guide/field_guide.h"

#include <algorithm>
#include <array>

namespace kavolin {
namespace {

struct Description {
    // One or two names for the same column, as with wht_rate and taxrat. With one name the second
    // stays null, which descriptionOf has to skip.
    std::array<const char *, 2> fields;
    const char *meaning;
    const char *requiredIn; ///< always, never, or the key of one module.
    const char *format;
    // Null means that the width comes from the scan of the company.
    const char *maxLength;
    // When set, it goes before both the scan's sample and the template's example.
    const char *fixedExample = nullptr;
};

constexpr auto always = "*";
// Nothing compares against this mark: it makes a column optional because it equals neither the
// other mark nor a module key, so it relies on no module being keyed "-".
constexpr auto never = "-";
constexpr auto text = "ข้อความ";
constexpr auto isoDate = "YYYY-MM-DD";
constexpr auto positive = "ตัวเลข > 0";
constexpr auto notNegative = "ตัวเลข >= 0";
constexpr auto twoDecimals = "ทศนิยม 2 ตำแหน่ง";
constexpr const char *companyWidth = nullptr;

// The first row that has a name wins, so the same name in a later row would never be reached. A
// module key in the third place limits the requirement: stkdes is required in master_product and
// optional in the other modules.
constexpr Description descriptions[] = {
    {{"bill_ref"}, "รหัสจับกลุ่มบิล (แถวเดียวกัน = บิลเดียวกัน)", always, text, "ไม่จำกัด"},
    {{"docnum"}, "เลขที่เอกสาร (เว้นว่าง = รันเลขอัตโนมัติ)", never, text, companyWidth, leaveEmptyExample},
    {{"docdat", "voudat"}, "วันที่เอกสาร (ต้องอยู่ในงวดที่เปิด)", always, isoDate, "วันที่ 8 หลัก", "2026-12-17"},
    {{"voucher"}, "เลขที่ใบสำคัญ (เว้นว่าง = รันอัตโนมัติ)", never, text, companyWidth, leaveEmptyExample},
    {{"descrp", "line_descrp"}, "คำอธิบายรายการบัญชี", never, text, companyWidth},
    {{"accnum"}, "เลขที่บัญชี (ตามผัง GLACC · ACCTYP=0)", always, text, companyWidth},
    {{"accnam"}, "ชื่อบัญชีภาษาไทย", always, text, companyWidth},
    {{"debit"}, "ยอดเดบิต (Dr) — ใส่ 0 ถ้าเป็นฝั่งเครดิต", always, "ตัวเลข", "-"},
    {{"credit"}, "ยอดเครดิต (Cr) — ใส่ 0 ถ้าเป็นฝั่งเดบิต", always, "ตัวเลข", "-"},
    {{"acctyp"}, "ประเภทบัญชี (0=บัญชีย่อยลงรายการได้, 1=บัญชีคุม)", never, "0 หรือ 1", "1 ตัว", "0"},
    {{"cuscod"}, "รหัสลูกค้า (ตามทะเบียน ARMAS)", always, text, companyWidth},
    {{"supcod"}, "รหัสผู้จำหน่าย (ตามทะเบียน APMAS)", always, text, companyWidth},
    {{"slmcod"}, "รหัสพนักงานขาย", never, text, companyWidth},
    {{"depcod"}, "รหัสแผนก (พิมพ์ ' นำหน้าใน Excel เช่น '1-03)", never, text, companyWidth},
    {{"loccod"}, "รหัสคลังสินค้า (ค่าเริ่มต้น 01)", never, text, companyWidth},
    {{"paytrm"}, "เครดิต (จำนวนวัน · เงินสดใส่ 0)", never, "ตัวเลขจำนวนเต็ม", "3 หลัก"},
    {{"bill_disc"}, "ส่วนลดท้ายบิล (บาท)", never, "ตัวเลขทศนิยม", "2 ตำแหน่ง", "0.00"},
    {{"remark"}, "หมายเหตุเอกสาร", never, text, companyWidth},
    {{"refnum"}, "เลขที่ใบกำกับภาษีผู้จำหน่าย", never, text, companyWidth},
    {{"youref"}, "อ้างอิงเลขที่บิลขายเดิม", never, text, companyWidth},
    {{"stkcod"}, "รหัสสินค้า (ตามทะเบียน STMAS)", always, text, companyWidth},
    {{"stkdes"}, "ชื่อสินค้า (เว้นว่าง = ดึงจาก Express เอง)", "master_product", text, companyWidth},
    {{"qty"}, "จำนวนสินค้า", always, positive, "ทศนิยม 3 ตำแหน่ง"},
    {{"unitpr"}, "ราคาต่อหน่วย (เล่ม VAT ใส่ราคารวม VAT)", always, notNegative, twoDecimals},
    {{"line_disc"}, "ส่วนลดรายบรรทัด (บาท)", never, notNegative, twoDecimals, "0.00"},
    {{"bill_docnum"}, "เลขที่บิลที่ต้องการตัดชำระ", always, text, companyWidth},
    {{"payamt"}, "ยอดเงินที่ชำระ (บาท)", always, positive, twoDecimals},
    {{"prenam"}, "คำนำหน้า (บจก. / หจก. / ร้าน)", never, text, companyWidth},
    {{"cusnam"}, "ชื่อลูกค้า", always, text, companyWidth},
    {{"supnam"}, "ชื่อผู้จำหน่าย", always, text, companyWidth},
    {{"taxid"}, "เลขประจำตัวผู้เสียภาษี 13 หลัก", never, "ตัวเลข 13 หลัก", companyWidth},
    {{"qucod"}, "หน่วยนับสินค้า", never, text, companyWidth},
    {{"sellpr1"}, "ราคาขาย 1 (ปลีก)", "price_list", notNegative, twoDecimals},
    {{"sellpr2"}, "ราคาขาย 2 (ส่ง)", never, notNegative, twoDecimals},
    {{"sellpr3"}, "ราคาขายระดับ 3 (เว้นว่าง = ไม่แก้)", never, notNegative, twoDecimals},
    {{"sellpr4"}, "ราคาขายระดับ 4 (เว้นว่าง = ไม่แก้)", never, notNegative, twoDecimals},
    {{"sellpr5"}, "ราคาขายระดับ 5 (เว้นว่าง = ไม่แก้)", never, notNegative, twoDecimals},
    {{"stktyp"}, "ประเภท (0=สินค้า, 3=บริการ, 4=รายได้อื่น, 5=ค่าใช้จ่ายอื่น)", never, "0/1/3/4/5", "1 ตัว"},
    {{"pay_type"}, "ช่องทางชำระ (CASH=เงินสด, TRANSFER=โอน, CHEQUE=เช็ค)", never, "CASH / TRANSFER / CHEQUE", "-"},
    {{"bnkacc"}, "รหัสบัญชีธนาคารใน Express (BKMAS เช่น S1, S4)", never, "ข้อความ (จำเป็นเมื่อโอน)", "2 ตัว"},
    {{"bnkcod"}, "รหัสธนาคารของเช็ค (เช่น 01, 04 ตาม ISTAB)", never, "ข้อความ (แนะนำเมื่อจ่าย/รับเช็ค)", "2 ตัว"},
    {{"chqnum"}, "เลขที่เช็ค / เลขอ้างอิงโอนเงิน", never, "ข้อความ (จำเป็นเมื่อเช็ค)", "10 ตัว (ระบบเติม TA/VS/QP/QR ให้ 2 ตัว)"},
    {{"chqdat"}, "วันที่เช็ค / วันที่โอน (เว้นว่าง = ใช้วันที่เอกสาร)", never, isoDate, "8 หลัก"},
    {{"wht_rate", "taxrat"}, "อัตราภาษีหัก ณ ที่จ่าย (%) เช่น 1, 3, 5", never, "ตัวเลข", twoDecimals},
    {{"wht_type", "taxtyp"},
     "แบบภาษี (S03=ภ.ง.ด.3, S53=ภ.ง.ด.53, S01=ภ.ง.ด.1)",
     "wht_tax",
     "S01/S03/S53/Z03/Z53",
     "4 ตัว"},
    {{"wht_amt", "taxamt"}, "ยอดภาษีหัก ณ ที่จ่าย (บาท)", never, notNegative, twoDecimals},
    {{"wht_desc", "taxdes"}, "ประเภทเงินได้/คำอธิบายการหัก (เช่น ค่าขนส่ง, ค่าบริการ)", never, text, "35 ตัว"},
    {{"amount"}, "จำนวนเงิน (บาท)", always, positive, twoDecimals},
    {{"taxnum"}, "เลขที่หนังสือรับรองหัก ณ ที่จ่าย", always, text, "12 ตัว"},
    {{"taxdat"}, "วันที่จ่ายเงิน/วันที่หักภาษี", always, isoDate, "8 หลัก"},
    {{"refdat"}, "วันที่เอกสารอ้างอิง", never, isoDate, "8 หลัก"},
    {{"taxprd", "vatprd"}, "งวดยื่นภาษี (วันแรกของเดือน เช่น 2026-12-01)", never, "YYYY-MM-01", "8 หลัก"},
    {{"people"}, "รหัสผู้ถูกหักใน APMAS (ถ้าใส่จะดึงชื่อ/TaxID ให้อัตโนมัติ)", never, text, "10 ตัว"},
    {{"name"}, "ชื่อผู้ถูกหักภาษี", never, text, "60 ตัว"},
    {{"addr"}, "ที่อยู่ผู้ถูกหักภาษี", never, text, "100 ตัว"},
    {{"orgnum"}, "เลขที่สาขา (0 = สำนักงานใหญ่)", never, "ตัวเลขจำนวนเต็ม", "5 หลัก"},
    {{"taxcond"}, "เงื่อนไขการหัก (1=หัก ณ ที่จ่าย, 2=ออกให้ตลอดไป, 3=ออกให้ครั้งเดียว)", never, "1 / 2 / 3", "1 ตัว"},
    {{"vatrec"}, "ประเภทแฟ้มภาษี (P = ภาษีซื้อ, S = ภาษีขาย)", always, "P หรือ S", "1 ตัว"},
    {{"vatdat"}, "วันที่ใบกำกับภาษี", always, isoDate, "8 หลัก"},
    {{"amt01"}, "มูลค่าสินค้า/บริการ (ฐานภาษี 7%)", always, notNegative, twoDecimals},
    {{"vat01"}, "จำนวนเงินภาษีมูลค่าเพิ่ม 7%", never, notNegative, twoDecimals},
    {{"amtrat0"}, "มูลค่าสินค้า/บริการ อัตรา 0%", never, notNegative, twoDecimals},
    {{"late"}, "ยื่นเพิ่มเติม/ข้ามงวด (ใส่ Y ถ้ายื่นเพิ่มเติม)", never, "ว่าง หรือ Y", "1 ตัว"},
    {{"rcvdat"}, "วันที่กำหนดรับสินค้า (เว้นว่าง = ใช้วันที่เอกสาร)", never, isoDate, "8 หลัก"},
    {{"dlvdat"}, "วันที่กำหนดส่งสินค้า (เว้นว่าง = ใช้วันที่เอกสาร)", never, isoDate, "8 หลัก"},
};

// The result points into the constant table, so it stays valid for the whole run and is not to be
// freed. Null means that the name is unknown.
const Description *descriptionOf(const QString &key)
{
    const auto found = std::ranges::find_if(descriptions, [&](const Description &each) {
        return std::ranges::any_of(each.fields, [&](const char *field) { return field && key == field; });
    });
    // An iterator over a plain array is a pointer, so a match can be returned as it is. The end
    // has to be turned into null, because it points past the last row.
    return found == std::end(descriptions) ? nullptr : found;
}

/// Under which key the scan reports an example for the field; empty when it has none.
QString sampleKeyOf(const QString &key, const QString &moduleKey)
{
    static const QStringList codes{"cuscod", "supcod", "stkcod", "stkdes", "slmcod",
                                   "depcod", "loccod", "qucod",  "accnum"};
    // The scan's samples for these are looked up in upper case: cuscod becomes CUSCOD.
    if (codes.contains(key))
        return key.toUpper();
    // The bill to settle is a purchase document in the payment module and a sales document
    // elsewhere, so bill_docnum takes its example from a different sample there. This must come
    // before the general case below.
    if (moduleKey == "payment")
        return key == "bill_docnum" ? "PURDOC" : "";
    return key == "bill_docnum" || key == "youref" ? "SALESDOC" : "";
}

} // namespace

FieldGuideEntry fieldGuideFor(const QString &field, const QMap<QString, QString> &sampleValues,
                              const QString &defaultExample, const QMap<QString, int> &fieldLimits,
                              const QString &moduleKey)
{
    const QString key = field.toLower();
    // A column without a limit in the scan gives 0, which is shown as a dash.
    const int width = fieldLimits.value(key);
    const QString widthText = width < 1 ? QString("-") : QString("สูงสุด %1 ตัวอักษร").arg(width);
    const QString sample = sampleValues.value(sampleKeyOf(key, moduleKey));
    const QString example = sample.isEmpty() ? defaultExample : sample;

    const Description *known = descriptionOf(key);
    // Without a row in the table there is no rule to apply, so the column counts as optional and
    // its name in upper case serves as the meaning.
    if (!known)
        return {key, key.toUpper(), false, "ข้อความ/ตัวเลข", widthText, example};
    // The marks are char pointers, so one side is made a QString to compare the text instead of
    // the addresses. Of the examples the fixed one goes first, then the scan's sample, then the
    // template's: docdat keeps "2026-12-17" whatever the scan found.
    return {
        .field = key,
        .meaning = known->meaning,
        .required = known->requiredIn == QString(always) || known->requiredIn == moduleKey,
        .format = known->format,
        .maxLength = known->maxLength ? known->maxLength : widthText,
        .example = known->fixedExample ? known->fixedExample : example,
    };
}

QList<FieldGuideEntry> fieldGuidesOf(const ExpressModule &module, const ScanResult &scan)
{
    QList<FieldGuideEntry> guides;
    for (const QString &field : module.templateColumns) {
        // The number of entries made so far is the index of this column. The example must
        // therefore be read before the append, and a column skipped without an entry would shift
        // the examples of those after it. Columns past the end of the sample row get an empty
        // example.
        const QString example = module.sampleRow.value(guides.size());
        guides.append(fieldGuideFor(field, scan.sampleValues, example, scan.fieldLimits, module.key));
    }
    return guides;
}

} // namespace kavolin
