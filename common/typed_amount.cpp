#include "common/typed_amount.h"

#include "common/decimal.h"

#include <regex>
#include <string>

namespace common {
namespace {

constexpr std::string_view baht = "฿";

/// Of spaces, tabs and the no-break spaces that a currency format puts beside its sign.
std::string_view trimmed(std::string_view text)
{
    static constexpr std::string_view blanks[] = {" ", "\t", "\u00A0", "\u202F"};
    for (bool trimming = true; trimming;) {
        trimming = false;
        for (const std::string_view blank : blanks) {
            for (; text.starts_with(blank); trimming = true)
                text.remove_prefix(blank.size());
            for (; text.ends_with(blank); trimming = true)
                text.remove_suffix(blank.size());
        }
    }
    return text;
}

/// Whether the commas of a number stand between groups of three digits before its point, after a first group that is
/// no 0: "0,500" is a decimal comma.
bool groupsThousands(std::string_view number)
{
    static const std::regex grouped(R"([+-]?[1-9]\d{0,2}(,\d{3})+(\.\d*)?)");
    return std::regex_match(number.begin(), number.end(), grouped);
}

/// The number without its one baht sign, which stands before it, after its sign or after it: "฿5", "-฿5" and "5฿".
/// None for a sign elsewhere, or for two.
std::optional<std::string> withoutBaht(std::string_view number)
{
    std::string text(number);
    const std::size_t sign = text.find(baht);
    if (sign == std::string::npos)
        return text;
    if (text.find(baht, sign + 1) != std::string::npos)
        return std::nullopt;
    const bool isOutside =
        sign == 0 || sign + baht.size() == text.size() || (sign == 1 && (text.front() == '-' || text.front() == '+'));
    if (!isOutside)
        return std::nullopt;
    text.erase(sign, baht.size());
    return text;
}

} // namespace

TypedAmount readTypedAmount(std::string_view typed)
{
    std::string_view number = trimmed(typed);
    const bool isShare = number.ends_with('%');
    if (isShare)
        number = trimmed(number.substr(0, number.size() - 1));
    const std::optional<std::string> bahtless = withoutBaht(number);
    if (!bahtless)
        return {std::nullopt, AmountProblem::notNumber};
    const std::string_view bare = trimmed(*bahtless);

    const bool hasCommas = bare.find(',') != std::string_view::npos;
    std::string plain(bare);
    std::erase(plain, ',');

    const std::optional<double> value = parseNumber(plain);
    if (!value)
        return {std::nullopt, AmountProblem::notNumber};
    if (plain.find_first_of("eE") != std::string::npos)
        return {std::nullopt, AmountProblem::exponent};
    if (hasCommas && !groupsThousands(bare))
        return {std::nullopt, AmountProblem::misplacedComma};
    if (isShare)
        return {value, AmountProblem::percentage};
    return {value};
}

std::string_view amountProblemText(AmountProblem problem)
{
    switch (problem) {
    case AmountProblem::percentage:
        return "เป็นร้อยละ ช่องนี้ต้องใส่เป็นตัวเลขที่คิดแล้ว (เช่น ส่วนลด 5% ของ 200 บาท ให้ใส่ 10)";
    case AmountProblem::misplacedComma:
        return "ใส่จุลภาค (,) ผิดตำแหน่ง จุลภาคใช้คั่นทุก 3 หลักเท่านั้น เช่น 1,070.50 ถ้าเป็นทศนิยมให้ใช้จุด (.)";
    case AmountProblem::exponent:
        return "เขียนเป็นเลขยกกำลัง (E) ซึ่งอาจไม่ครบทุกหลัก กรุณาจัดรูปแบบเซลล์เป็นตัวเลขแล้วใส่ตัวเลขเต็ม เช่น 1000";
    case AmountProblem::none:
    case AmountProblem::notNumber:
        break;
    }
    return "ไม่ใช่ตัวเลข กรุณาใส่เฉพาะตัวเลข";
}

} // namespace common
