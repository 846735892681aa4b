/*
 * Sorts a form code into a return by its ending, once it is trimmed and in upper case. The Z
 * prefix is tested first and so wins over the ending.
 */
#include "common/withholding.h"

#include <algorithm>
#include <string>

namespace common {

namespace {

std::string trimmedUpperCase(std::string_view formCode)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const std::size_t first = formCode.find_first_not_of(blanks);
    // A blank code becomes an empty one, which matches no prefix or ending and gives none.
    if (first == std::string_view::npos)
        return {};
    std::string code(formCode.substr(first, formCode.find_last_not_of(blanks) + 1 - first));
    // Raises a to z alone, whatever the locale; other bytes stay as they are.
    std::ranges::transform(code, code.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return code;
}

} // namespace

bool isWithheldFromUs(std::string_view formCode)
{
    return trimmedUpperCase(formCode).starts_with('Z');
}

WithholdingReturn withholdingReturnOf(std::string_view formCode)
{
    const std::string code = trimmedUpperCase(formCode);
    // "z53" stops here as none, though it ends in 53.
    if (isWithheldFromUs(code))
        return WithholdingReturn::none;
    if (code.ends_with("03") || code == "3" || code == "PND3")
        return WithholdingReturn::pnd3;
    return code.ends_with("53") ? WithholdingReturn::pnd53 : WithholdingReturn::none;
}

} // namespace common
