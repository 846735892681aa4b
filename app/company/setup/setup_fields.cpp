/*
 * Holds the tables that drive the set-up form and works out what a set-up would change in a
 * company. setupChanges takes the values as they would be sent, looks each key up in these tables
 * for its caption, and compares it with what the company reads as now. isStoredAlike makes that
 * comparison by the way a value is stored, so a difference of spelling alone is not reported. The
 * result is a list of SetupChange in the order of the values, with the start of the periods last.
 */
#include "app/company/setup/setup_fields.h"

#include "app/foundation/text_formats.h"

#include <QRegularExpression>

namespace kavolin {

// The member pointer ties a field's key to its present value in a SetupReadResult, so a new row
// needs no further code in setupChanges. The " *" at the end of a caption is cut off there.
const QList<CompanyInfoField> companyInfoFields{
    {"THINAM", "ชื่อบริษัท (ภาษาไทย) *", &SetupReadResult::thaiName},
    {"ENGNAM", "ชื่อบริษัท (ภาษาอังกฤษ)", &SetupReadResult::englishName},
    {"TAXID", "เลขผู้เสียภาษี 13 หลัก", &SetupReadResult::taxId},
    {"TRDREG", "เลขทะเบียนการค้า", &SetupReadResult::tradeRegistration},
    {"ORGNUM", "สาขา (0 = สำนักงานใหญ่)", &SetupReadResult::branchNumber, "0"},
    {"ORGSTR", "ชื่อสาขา (ถ้ามี)", &SetupReadResult::branchName},
    {"ADDR01", "ที่อยู่บรรทัดที่ 1", &SetupReadResult::address1},
    {"ADDR02", "ที่อยู่บรรทัดที่ 2 (แขวง/เขต/จังหวัด/รหัส)", &SetupReadResult::address2},
    {"TELNUM", "เบอร์โทร", &SetupReadResult::phone},
    {"VATRAT", "อัตรา VAT (%)", &SetupReadResult::vatRate, "7.00"},
};

// The codes are defaults for the form. setupChanges uses the field and the name from here, and
// passes over a link whose field is not listed.
const QList<AccountBinding> defaultAccountBindings{
    {"ACCNUM00", "เงินสด", "สินทรัพย์", "1111-00"},
    {"ACCNUM32", "เงินสดย่อย", "สินทรัพย์", "1111-50"},
    {"ACCNUM02", "ลูกหนี้การค้า", "สินทรัพย์", "1130-01"},
    {"ACCNUM03", "เช็ครับลงวันที่ล่วงหน้า", "สินทรัพย์", "1130-02"},
    {"ACCNUM04", "สินค้าสำเร็จรูปคงเหลือ", "สินทรัพย์", "1140-02"},
    {"ACCNUM06", "ภาษีซื้อ", "สินทรัพย์", "1154-00"},
    {"ACCNUM28", "ภาษีซื้อ-ยังไม่ถึงกำหนด", "สินทรัพย์", "1155-00"},
    {"ACCNUM07", "เจ้าหนี้การค้า", "หนี้สิน", "2120-01"},
    {"ACCNUM08", "เช็คจ่ายล่วงหน้า", "หนี้สิน", "2120-02"},
    {"ACCNUM09", "ค่าใช้จ่ายค้างจ่าย-อื่น ๆ", "หนี้สิน", "2131-09"},
    {"ACCNUM12", "รายได้รับล่วงหน้า-ค่าสินค้า", "หนี้สิน", "2133-01"},
    {"ACCNUM27", "ภาษีขาย-รอเรียกเก็บ", "หนี้สิน", "2136-00"},
    {"ACCNUM23", "กำไรสะสม", "ทุน", "3200-00"},
    {"ACCNUM45", "กำไร(ขาดทุน)", "ทุน", "3300-00"},
    {"ACCNUM11", "รายได้จากการขาย", "รายได้", "4100-01"},
    {"ACCNUM13", "รับคืนสินค้า", "รายได้", "4100-03"},
    {"ACCNUM14", "ส่วนลดจ่าย", "รายได้", "4100-04"},
    {"ACCNUM20", "ส่วนลดเงินสดรับ", "รายได้", "4200-03"},
    {"ACCNUM26", "รายได้อื่น ๆ", "รายได้", "4200-08"},
    {"ACCNUM17", "ต้นทุนสินค้าเพื่อขาย", "ค่าใช้จ่าย", "5110-00"},
    {"ACCNUM18", "ซื้อสินค้า", "ค่าใช้จ่าย", "5130-01"},
    {"ACCNUM19", "ส่งคืนสินค้า", "ค่าใช้จ่าย", "5130-03"},
    {"ACCNUM22", "ค่าธรรมเนียมธนาคาร", "ค่าใช้จ่าย", "5360-04"},
    {"ACCNUM21", "ดอกเบี้ยจ่าย", "ค่าใช้จ่าย", "5370-01"},
    {"ACCNUM10", "ค่าใช้จ่ายเบ็ดเตล็ด", "ค่าใช้จ่าย", "5370-06"},
    {"ACCNUM33", "ภาษีซื้อไม่ขอคืน", "ค่าใช้จ่าย", "5390-01"},
    {"ACCNUM34", "ภาษีเงินได้นิติบุคคล", "ค่าใช้จ่าย", "6000-00"},
};

// Spelled exactly as the group of each binding above, and in the order in which those groups first
// appear there.
const QStringList accountBindingGroups{"สินทรัพย์", "หนี้สิน", "ทุน", "รายได้", "ค่าใช้จ่าย"};

bool isStoredAlike(StoredAs kind, const QString &now, const QString &after)
{
    static const QRegularExpression groups("[-\\s]");
    switch (kind) {
    case StoredAs::Code:
        return now.compare(after, Qt::CaseInsensitive) == 0;
    case StoredAs::Number:
    case StoredAs::Amount: {
        bool nowIsNumber = false;
        bool afterIsNumber = false;
        const double nowValue = now.toDouble(&nowIsNumber);
        const double afterValue = after.toDouble(&afterIsNumber);
        // qFuzzyCompare is relative and fails when one side is 0, hence the 1 added to both. "7"
        // and "7.00" compare as 8 and 8 and are alike. If either text is no number, as an empty
        // one is, the texts must match exactly.
        return nowIsNumber && afterIsNumber ? qFuzzyCompare(1 + nowValue, 1 + afterValue) : now == after;
    }
    case StoredAs::Digits:
        // Dashes and white space go from both sides, so "1-23 4" equals "1234". Both stay text,
        // which keeps leading zeros significant.
        return QString(now).remove(groups) == QString(after).remove(groups);
    case StoredAs::Text:
        break;
    }
    return now == after;
}

namespace {

/// A tax id or a registration loses its dashes, a rate is a number.
StoredAs storedAs(const QString &key)
{
    if (key == "TAXID" || key == "TRDREG")
        return StoredAs::Digits;
    return key == "VATRAT" ? StoredAs::Number : StoredAs::Text;
}

} // namespace

QList<SetupChange> setupChanges(const SetupReadResult &current, const SetupValues &companyInfo,
                                const SetupValues &accountLinks, std::optional<QDate> periodStart)
{
    const QString info = "ข้อมูลบริษัท (ISINFO)";
    QList<SetupChange> changes;
    for (const auto &[key, value] : companyInfo) {
        const auto field = std::ranges::find(companyInfoFields, key, &CompanyInfoField::key);
        const QString after = value.trimmed();
        // An empty particular is skipped because it changes nothing. An unknown key has no caption
        // or present value to compare with.
        if (field == companyInfoFields.end() || after.isEmpty())
            continue;
        // The present value is read through the field's member pointer. With "7.00" stored as
        // VATRAT, a typed "7" adds nothing, while "10" adds a change.
        if (const QString &now = current.*field->value; !isStoredAlike(storedAs(key), now, after))
            changes.append({info, {}, QString(field->caption).remove(" *"), now, after});
    }
    for (const auto &[key, code] : accountLinks) {
        const auto binding = std::ranges::find(defaultAccountBindings, key, &AccountBinding::field);
        const QString now = current.accountLinks.value(key);
        const QString after = code.trimmed().toUpper();
        // Unlike a particular, an empty code is compared too: "1111-00" now and nothing typed is
        // reported as a change to empty. A link that the company lacks reads as empty, so leaving
        // it empty reports nothing.
        if (binding != defaultAccountBindings.end() && !isStoredAlike(StoredAs::Code, now, after))
            changes.append({info, {}, key + " " + binding->name, now, after});
    }
    // A company in use keeps the start of its periods, which the engine then refuses to move.
    const QDate currentStart = QDate::fromString(current.periodStart, "yyyyMMdd");
    // The present start is moved to the first of its month: 20250115 goes back 14 days to 1
    // January. periodStart is compared as it comes, so it has to be the first day of a month to
    // match. A present date that is missing or unreadable counts as a change, with an empty
    // present value.
    if (periodStart && (!currentStart.isValid() || currentStart.addDays(1 - currentStart.day()) != *periodStart)) {
        const QString now =
            currentStart.isValid() ? formatMonthThai(currentStart.year(), currentStart.month()) : QString();
        changes.append({"งวดบัญชี (ISPRD)",
                        {},
                        "เดือนแรกของงวดบัญชี",
                        now,
                        formatMonthThai(periodStart->year(), periodStart->month())});
    }
    return changes;
}

} // namespace kavolin
