/*
 * Reads the fields of a bill, or of one of its lines, from a JSON object and converts them to
 * texts, dates and numbers. Bad input does not throw: it adds to a shared list of faults, so one
 * pass can gather many, and a returned value counts only when its field has no fault. Texts come
 * through rawText(), which reports unreadable ones; isNamedOnReading() keeps its callers from
 * reporting them twice. lines() gives a Fields for each row with the same limits and list. Values,
 * limits and list are held by pointer and must outlive every Fields made from them.
 */
#include "server/validation/fields.h"

#include "common/tax_id.h"
#include "common/tis620.h"
#include "common/typed_amount.h"
#include "server/validation/columns.h"
#include "server/validation/dates.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace server {

namespace {

constexpr std::size_t maxLines = 999; // Express numbers the lines of a document with three digits.
// The limit itself is refused, so money() takes at most 9,999,999,999.99.
constexpr double numberLimit = 1e10;
constexpr std::string_view replacementCharacter = "\uFFFD";
constexpr std::string_view blanks = " \t\r\n";

// The cast matters: where char is signed, the bytes of Thai letters are negative and would count
// as control characters.
bool breaksJobLine(char byte)
{
    return byte == '|' || byte == 0x7F || static_cast<unsigned char>(byte) < 0x20;
}

/// A text that rawText names as it reads it, of which nothing more is said: the file's encoding could not read it, or
/// it holds a character that Express's tables cannot.
bool isNamedOnReading(std::string_view text)
{
    return !common::fitsTis620(text);
}

/// Why Express would hold another text than the file's, or nothing.
std::string unwritableFault(std::string_view text)
{
    const auto outside = common::firstOutsideTis620(text);
    if (!outside)
        return "";
    // U+FFFD stands where bytes could not be decoded, so the advice concerns the file's encoding
    // and not one character.
    if (*outside == replacementCharacter)
        return "มีตัวอักษรที่อ่านไม่ออก กรุณาบันทึกไฟล์ CSV เป็นแบบ UTF-8 แล้วเลือกไฟล์ใหม่";
    return common::unwritableCharacterFault(*outside);
}

std::string_view trimmed(std::string_view text)
{
    // In a text of blanks alone the search gives npos, and min() turns that into the whole length.
    // The second search then gives npos as well, and npos + 1 wraps to 0, which leaves an empty
    // text.
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

/// A share typed where an amount belongs, told with an example of what the column holds.
std::string percentageFault(std::string_view column)
{
    // These amounts have a column for their rate, which the message can offer instead.
    static const std::map<std::string_view, std::string_view> rateColumns = {{"wht_amt", "wht_rate"},
                                                                             {"taxamt", "taxrat"}};
    const std::string asWorkedOut = "เป็นร้อยละ ช่องนี้ต้องใส่เป็นตัวเลขที่คิดแล้ว ";
    if (column == "line_disc" || column == "bill_disc")
        return asWorkedOut + "(เช่น ส่วนลด 5% ของ 200 บาท ให้ใส่ 10)";
    if (const auto rate = rateColumns.find(column); rate != rateColumns.end())
        return asWorkedOut + "(เช่น หัก 3% ของ 1,000 บาท ให้ใส่ 30) หรือใส่อัตราในช่อง " + columnLabel(rate->second);
    return asWorkedOut + "ไม่ใช่ร้อยละ (ถ้าเซลล์ใน Excel จัดรูปแบบเป็น % ให้เปลี่ยนเป็นตัวเลขก่อน)";
}

/// Why the typed text is no number for the field.
std::string amountFault(std::string_view column, const std::string &typed, common::AmountProblem problem)
{
    const std::string why = problem == common::AmountProblem::percentage
                                ? percentageFault(column)
                                : std::string(common::amountProblemText(problem));
    return inQuotes(typed) + ' ' + why;
}

/// Empty when the sign is right.
const char *signFault(std::int64_t value, Sign sign)
{
    if (sign == Sign::Positive && value <= 0)
        return "ต้องเป็นตัวเลขที่มากกว่า 0";
    if (sign == Sign::NotNegative && value < 0)
        return "ต้องไม่ติดลบ";
    if (sign == Sign::NotZero && value == 0)
        return "ต้องเป็นตัวเลขที่ไม่ใช่ 0 (ใส่ค่าบวกเพื่อเพิ่ม ค่าลบเพื่อลด)";
    return "";
}

} // namespace

Fields::Fields(const nlohmann::json &values, const FieldLimits &limits, std::vector<Fault> &faults)
    : m_values(&values), m_limits(&limits), m_faults(&faults)
{
}

bool Fields::has(std::string_view key) const
{
    // Blanks alone count as nothing, but 0, false and a cell with an Excel error count as
    // something.
    const auto &value = valueOf(key);
    return value.is_string() ? !trimmed(value.get_ref<const std::string &>()).empty() : !value.is_null();
}

std::string Fields::text(std::string_view key, Need need)
{
    std::string value = rawText(key, need);
    // Free text is mended where codeFault() would refuse: each bar, tab or line break becomes one
    // blank, so the length in bytes stays the same.
    std::ranges::replace_if(value, breaksJobLine, ' ');
    return value;
}

std::string Fields::code(std::string_view key, Need need)
{
    return codeAs(key, key, need);
}

// Faults are reported under `key`, while `column` chooses the width, for a code that is bound by
// another column's limit. The value comes back even after a fault.
std::string Fields::codeAs(std::string_view key, std::string_view column, Need need)
{
    std::string value = rawText(key, need);
    if (const std::string problem = codeFault(column, value); !problem.empty() && !isNamedOnReading(value))
        fault(key, inQuotes(value) + " " + problem);
    return value;
}

std::string Fields::choice(std::string_view key, std::string_view allowed, Need need)
{
    const std::string typed = rawText(key, need);
    std::string value = upperCase(typed);
    if (value.empty() || isNamedOnReading(value))
        return "";
    // The choices must be in upper case and separated by ", ". "A, B" becomes " A, B,", and a
    // typed b is sought as " B,", so a part of a longer choice does not match. Text with a blank
    // is refused first, or "A, B" itself would be found.
    const std::string list = " " + std::string(allowed) + ",";
    if (value.find(' ') == std::string::npos && list.find(" " + value + ",") != std::string::npos)
        return value;
    fault(key, inQuotes(typed) + " ไม่ถูกต้อง กรุณาใส่ค่าใดค่าหนึ่งต่อไปนี้: " + std::string(allowed));
    return "";
}

std::string Fields::taxId(std::string_view key)
{
    const std::string typed = rawText(key, Need::Optional);
    std::string digits = typed;
    // 1-2345-67890-12-3 is checked as its 13 digits, while the message quotes it as typed.
    std::erase_if(digits, [](char character) { return character == '-' || character == ' '; });
    if (!digits.empty() && !common::hasTaxIdShape(digits) && !isNamedOnReading(typed))
        fault(key, inQuotes(typed) + " ต้องเป็นตัวเลข 13 หลัก (ถ้าเลข 0 ตัวหน้าหายไป ให้พิมพ์ ' นำหน้าใน Excel)");
    return digits;
}

std::string Fields::date(std::string_view key, Need need)
{
    const std::string typed = rawText(key, need);
    if (const auto day = parseImportDate(typed))
        return common::formatYmd(*day);
    // An empty date is no fault here, since rawText() has already reported it if it was required.
    if (!typed.empty() && !isNamedOnReading(typed))
        fault(key, inQuotes(typed) + " ไม่ใช่วันที่ที่ถูกต้อง กรุณาใส่วันที่ที่มีจริงในรูปแบบ ปี-เดือน-วัน เช่น 2026-12-17");
    return "";
}

Satang Fields::money(std::string_view key, Sign sign)
{
    return number(key, sign, 2, numberLimit);
}

Fine Fields::fine(std::string_view key, Sign sign)
{
    return number(key, sign, 4, numberLimit);
}

/// "3%" is 3, as a rate is written anyway.
Rate Fields::rate(std::string_view key)
{
    // The limit is exclusive: 99.99 passes and 100 does not.
    return number(key, Sign::NotNegative, 2, 100, true);
}

// Adds no fault and checks neither sign nor size; what cannot be read as a number is 0.
double Fields::typed(std::string_view key) const
{
    const auto &value = valueOf(key);
    if (value.is_number())
        return value.get<double>();
    if (!value.is_string())
        return 0;
    const auto parsed = common::readTypedAmount(trimmed(value.get_ref<const std::string &>()));
    return parsed.value.value_or(0);
}

std::int64_t Fields::whole(std::string_view key, std::int64_t most)
{
    // number() refuses its limit, so `most` passes only with 1 added. With a `most` of 10, the
    // value 10 comes as 1000 hundredths and gives 10, while 10.5 comes as 1050 and fails the next
    // check.
    const std::int64_t hundredths = number(key, Sign::NotNegative, 2, static_cast<double>(most + 1));
    if (hundredths % 100 != 0)
        fault(key, "ต้องเป็นจำนวนเต็ม");
    return hundredths / 100;
}

bool Fields::flag(std::string_view key, bool otherwise)
{
    const auto &value = valueOf(key);
    // Null and a missing key quietly mean the default. The text "true" is a fault, and gives the
    // default too.
    if (!value.is_boolean() && !value.is_null())
        fault(key, "ต้องเป็น true หรือ false");
    return value.is_boolean() ? value.get<bool>() : otherwise;
}

std::vector<Fields> Fields::lines()
{
    const auto &rows = valueOf("lines");
    std::vector<Fields> lines;
    // A single row that is no object spoils the whole list. The test for an empty array is needed
    // because all_of() is true for one.
    if (!rows.is_array() || rows.empty() || !std::ranges::all_of(rows, &nlohmann::json::is_object)) {
        m_faults->push_back({"bill_ref", "บิลนี้ไม่มีรายการ กรุณาใส่อย่างน้อย 1 รายการ"});
    } else if (rows.size() > maxLines) {
        m_faults->push_back({"bill_ref", "บิลนี้มี " + std::to_string(rows.size()) + " รายการ แต่ Express รับได้ไม่เกิน " +
                                             std::to_string(maxLines) + " รายการ กรุณาแยกเป็นหลายบิล"});
    } else {
        for (const auto &row : rows) {
            lines.emplace_back(row, *m_limits, *m_faults);
            // The line is already in the list, so its size counts from 1. A bill's only line gets
            // 0, for which fault() names no line.
            lines.back().m_lineNumber = rows.size() > 1 ? lines.size() : 0;
        }
    }
    return lines;
}

void Fields::fault(std::string_view key, const std::string &message)
{
    const std::string_view column = key == m_renamed.first ? m_renamed.second : key;
    const std::string place = m_lineNumber > 0 ? "รายการที่ " + std::to_string(m_lineNumber) + " ของบิล: " : "";
    m_faults->push_back({std::string(column), place + columnLabel(column) + " " + message});
}

std::string Fields::billName() const
{
    const auto &value = valueOf("bill_ref");
    // The key is checked first because operator[] on a const JSON object requires it to exist.
    if (!value.is_object() || !value.contains("bill_name") || !value["bill_name"].is_string())
        return "";
    return std::string(trimmed(value["bill_name"].get_ref<const std::string &>()));
}

// Compares with the column as fault() stored it, so a renamed key must be asked for by its new
// name. The list is shared, so a fault in another line of the bill counts as well.
bool Fields::failed(std::string_view key) const
{
    return std::ranges::any_of(*m_faults, [&](const Fault &fault) { return fault.column == key; });
}

const nlohmann::json &Fields::valueOf(std::string_view key) const
{
    // Static because a reference to it is returned; a missing key therefore reads as null.
    static const nlohmann::json missing;
    const auto found = m_values->find(key);
    return found == m_values->end() ? missing : *found;
}

std::string Fields::rawText(std::string_view key, Need need)
{
    const auto &value = valueOf(key);
    // Cells without a usable value come as objects. They are told apart before the general refusal
    // of objects below, which could not say what to do in Excel.
    if (value.is_object() && value.contains("formula")) {
        fault(key, "มีสูตรแต่ไม่มีค่าที่คำนวณไว้ กรุณาเปิดแล้วบันทึกใน Excel");
        return "";
    }
    if (value.is_object() && value.contains("error") && value["error"].is_string()) {
        fault(key, inQuotes(value["error"].get<std::string>()) +
                       " เป็นค่าผิดพลาดของ Excel ไม่ใช่ข้อมูล กรุณาแก้สูตรหรือค่าในเซลล์นี้ใน Excel");
        return "";
    }
    if (value.is_structured() || value.is_boolean()) {
        fault(key, "ต้องเป็นข้อความหรือตัวเลข");
        return "";
    }

    // A number becomes the text that JSON has for it, so 1001 can serve as a code. Null becomes
    // empty and counts as not filled in.
    std::string text = value.is_string()   ? std::string(trimmed(value.get_ref<const std::string &>()))
                       : value.is_number() ? value.dump()
                                           : "";
    if (text.empty() && need == Need::Required)
        fault(key, "ยังไม่ได้กรอก กรุณากรอกช่องนี้");
    if (const std::string problem = unwritableFault(text); !problem.empty())
        fault(key, problem);
    return text;
}

std::string Fields::codeFault(std::string_view key, std::string_view value) const
{
    if (value.empty())
        return "";
    if (std::ranges::any_of(value, breaksJobLine))
        return "มีอักขระที่ Express ใช้ไม่ได้ กรุณาใช้เฉพาะอักษรไทย อังกฤษ ตัวเลข และเครื่องหมายทั่วไป (ห้ามใช้ขีดตั้ง)";
    // Widths are in TIS-620, with one byte for a Thai character that takes three in UTF-8: ten
    // such characters count as 10, not 30.
    const std::size_t length = common::utf8ToTis620(value).size();
    if (const auto width = columnWidth(key, *m_limits); width && length > *width)
        return "ยาว " + std::to_string(length) + " ตัวอักษร กรุณาแก้ให้ไม่เกิน " + std::to_string(*width) + " ตัวอักษร";
    return "";
}

/// In units of the last decimal, of which there are 2 or 4; 0 after a fault.
std::int64_t Fields::number(std::string_view key, Sign sign, int decimals, double limit, bool takesPercentage)
{
    double value = 0;
    if (valueOf(key).is_number()) {
        value = valueOf(key).get<double>();
    } else {
        // A formula without a value makes rawText() report a fault and return "", which would pass
        // below as 0. Comparing the counts catches this, and also keeps a failed parse from
        // reaching *parsed.value.
        const std::size_t faultsBefore = faultCount();
        const std::string typed = rawText(key, Need::Optional);
        auto parsed = typed.empty() ? common::TypedAmount{0} : common::readTypedAmount(typed);
        if (takesPercentage && parsed.problem == common::AmountProblem::percentage)
            parsed.problem = common::AmountProblem::none;
        if (!parsed.isAmount() && !isNamedOnReading(typed))
            fault(key, amountFault(key, typed, parsed.problem));
        if (faultCount() > faultsBefore)
            return 0;
        value = *parsed.value;
    }

    // toSatang() works in hundredths, so four decimals are scaled first: 1.2345 becomes 123.45 and
    // then 12,345 units. The limit is scaled alike to stay comparable.
    const double scale = decimals == 2 ? 1 : 100;
    const std::int64_t units = common::toSatang(value * scale);
    std::string problem = signFault(units, sign);
    if (problem.empty() && std::abs(units) >= common::toSatang(limit * scale))
        problem = "มีค่ามากเกินไป กรุณาใส่ค่าที่น้อยกว่า " + common::formatFixed(limit, 0);
    if (problem.empty())
        return units;
    fault(key, problem);
    return 0;
}

std::string clipped(std::string_view text)
{
    std::size_t length = 240;
    if (text.size() <= length)
        return std::string(text);
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to where one begins.
    // A Thai letter in bytes 239 to 241 is left out whole, and the cut falls at 239.
    while ((text[length] & 0xC0) == 0x80)
        --length;
    return std::string(text.substr(0, length)) + "…";
}

std::string inQuotes(std::string_view text)
{
    return '"' + clipped(text) + '"';
}

std::string upperCase(std::string text)
{
    // Works byte by byte: in the C locale only a to z change, and Thai text stays intact. The
    // parameter is unsigned because toupper() is undefined for other negative values than EOF.
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::toupper(letter); });
    return text;
}

std::string orElse(std::string value, std::string_view otherwise)
{
    return value.empty() ? std::string(otherwise) : std::move(value);
}

} // namespace server
