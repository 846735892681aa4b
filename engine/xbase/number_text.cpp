/*
 * Formats doubles as plain decimal text and reads them back, over std::to_chars and
 * std::from_chars. formatNumber() and foxProStr() share the rounding of meantOf() and the fitting
 * of formatExactly(), and differ in what they do when the text is too wide.
 */
#include "engine/xbase/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace xbase {

namespace {

std::optional<std::string> formatExactly(double meant, int width, int decimals)
{
    char digits[64];
    const auto [end, error] = std::to_chars(digits, std::end(digits), meant, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return std::nullopt;
    std::string_view text(digits, end);
    // A negative that rounds to nothing loses its sign before the width is checked: -0.001 with 2
    // decimals is 0.00, four wide.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string_view::npos)
        text.remove_prefix(1);
    if (std::ssize(text) > width)
        return std::nullopt;
    return std::string(width - text.size(), ' ').append(text);
}

/// FoxPro rounds the decimal that was meant: 1.005, stored just below the half, goes up.
double meantOf(double value)
{
    return std::abs(value) < 1e12 ? value * (1 + 2 * std::numeric_limits<double>::epsilon()) : value;
}

} // namespace

std::optional<std::string> formatNumber(double value, int width, int decimals)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return formatExactly(meantOf(value), width, decimals);
}

std::string foxProStr(double value, int width, int decimals)
{
    if (std::isfinite(value)) {
        // With width 5 and 3 decimals, 123.456 is too long, and so is 123.46; then 123.5 fits.
        for (; decimals >= 0; --decimals) {
            if (auto text = formatExactly(meantOf(value), width, decimals))
                return *text;
        }
    }
    return std::string(width, '*');
}

double leadingNumber(std::string_view text)
{
    // from_chars() takes neither blanks nor a leading plus. A number out of range leaves the value
    // at 0.
    const std::size_t start = text.find_first_not_of(" +");
    double value = 0;
    if (start != std::string_view::npos)
        std::from_chars(text.data() + start, text.data() + text.size(), value);
    return std::isfinite(value) ? value : 0;
}

std::string numberText(double value)
{
    // Room for the longest: a double's 309 digits before the point, or its 324 places after it.
    char digits[400];
    const auto end = std::to_chars(digits, std::end(digits), value, std::chars_format::fixed).ptr;
    return {digits, end};
}

} // namespace xbase
