#include "engine/xbase/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace xbase {

std::optional<std::string> formatNumber(double value, int width, int decimals)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // FoxPro rounds the decimal that was meant: 1.005, stored just below the half, goes up.
    const double meant = std::abs(value) < 1e12 ? value * (1 + 2 * std::numeric_limits<double>::epsilon()) : value;
    for (; decimals >= 0; --decimals) {
        char digits[64];
        const auto [end, error] = std::to_chars(digits, std::end(digits), meant, std::chars_format::fixed, decimals);
        if (error != std::errc())
            continue;
        std::string_view text(digits, end);
        if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string_view::npos)
            text.remove_prefix(1);
        if (std::ssize(text) <= width)
            return std::string(width - text.size(), ' ').append(text);
    }
    return std::nullopt;
}

double leadingNumber(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" +");
    double value = 0;
    if (start != std::string_view::npos)
        std::from_chars(text.data() + start, text.data() + text.size(), value);
    return std::isfinite(value) ? value : 0;
}

} // namespace xbase
