// Numbers as FoxPro writes them in N fields and STR(), and reads them with VAL().
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xbase {

/// Rounded and right-aligned; decimals give way to the whole part. None where even that does not fit.
std::optional<std::string> formatNumber(double value, int width, int decimals);

/// The number at the start of the text, after any blanks; 0 without one.
double leadingNumber(std::string_view text);

} // namespace xbase
