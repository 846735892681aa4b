#include "common/withholding.h"

#include <algorithm>
#include <string>

namespace common {

WithholdingReturn withholdingReturnOf(std::string_view formCode)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const std::size_t first = formCode.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return WithholdingReturn::none;
    std::string code(formCode.substr(first, formCode.find_last_not_of(blanks) + 1 - first));
    std::ranges::transform(code, code.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });

    if (code.starts_with('Z'))
        return WithholdingReturn::none;
    if (code.ends_with("03") || code == "3" || code == "PND3")
        return WithholdingReturn::pnd3;
    return code.ends_with("53") ? WithholdingReturn::pnd53 : WithholdingReturn::none;
}

} // namespace common
