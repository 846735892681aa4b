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

/// Whether the commas of a number stand between groups of three digits before its point.
bool groupsThousands(std::string_view number)
{
    static const std::regex grouped(R"([+-]?\d{1,3}(,\d{3})+(\.\d*)?)");
    return std::regex_match(number.begin(), number.end(), grouped);
}

} // namespace

TypedAmount readTypedAmount(std::string_view typed)
{
    std::string text(typed);
    for (auto sign = text.find(baht); sign != std::string::npos; sign = text.find(baht, sign))
        text.erase(sign, baht.size());
    std::string_view number = trimmed(text);

    const bool isShare = number.ends_with('%');
    if (isShare)
        number = trimmed(number.substr(0, number.size() - 1));
    const bool hasCommas = number.find(',') != std::string_view::npos;
    std::string plain(number);
    std::erase(plain, ',');

    const std::optional<double> value = parseNumber(plain);
    if (!value)
        return {std::nullopt, AmountProblem::notNumber};
    if (hasCommas && !groupsThousands(number))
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
    case AmountProblem::none:
    case AmountProblem::notNumber:
        break;
    }
    return "ไม่ใช่ตัวเลข กรุณาใส่เฉพาะตัวเลข";
}

} // namespace common
