#include "common/typed_amount.h"

#include "common/decimal.h"

#include <regex>
#include <string>

namespace common {
namespace {

constexpr std::string_view baht = "฿";
constexpr std::string_view blanks = " \t";

std::string_view trimmed(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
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

} // namespace common
