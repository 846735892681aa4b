// Numbers as FoxPro writes them in N fields and STR(), and reads them with VAL().
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xbase {

/// Rounded to its decimals and right-aligned. None where that does not fit: a number is never cut to fit.
std::optional<std::string> formatNumber(double value, int width, int decimals);

/// As FoxPro's STR(), for the keys of rows that it wrote: decimals give way to the whole part, and asterisks fill a
/// width that even the whole part does not fit.
std::string foxProStr(double value, int width, int decimals);

/// The number at the start of the text, after any blanks; 0 without one.
double leadingNumber(std::string_view text);

/// The shortest text in plain digits that reads back as the number, for messages: never 1e+10.
std::string numberText(double value);

} // namespace xbase
