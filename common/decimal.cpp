#include "common/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace common {

namespace {

std::string fixedDigits(double magnitude, int decimals)
{
    std::array<char, 400> digits;
    const auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(), magnitude, std::chars_format::fixed, decimals);
    return {digits.data(), written.ptr};
}

/// Adds one unit in the last place of a text of digits and at most one point.
void countUp(std::string &digits)
{
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit == '.')
            continue;
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(0, 1, '1');
}

} // namespace

std::string formatFixed(double value, int decimals)
{
    const double magnitude = std::abs(value);
    std::string text;
    // to_chars sends an exact half to the even digit. Such a half is an odd multiple of 2^-(decimals + 1), and then
    // has exactly one decimal more, a 5: that digit is dropped and the rest counted up, at any magnitude.
    if (std::fmod(std::ldexp(magnitude, decimals + 1), 2) == 1) {
        text = fixedDigits(magnitude, decimals + 1);
        text.resize(text.size() - (decimals == 0 ? 2 : 1));
        countUp(text);
    } else {
        text = fixedDigits(magnitude, decimals);
    }
    return (value < 0 ? "-" : "") + text;
}

Satang toSatang(double baht)
{
    if (std::isnan(baht))
        return 0;
    // Small enough that thousands of clamped amounts still add up without overflow.
    constexpr double limit = 1e15;
    const double satang = std::clamp(baht * 100, -limit, limit);
    // The nudge lifts a decimal half that binary storage left just below it.
    return std::llround(satang * (1 + 2 * std::numeric_limits<double>::epsilon()));
}

std::string formatSatang(Satang amount)
{
    const auto magnitude = amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    const auto fraction = magnitude % 100;
    return (amount < 0 ? "-" : "") + std::to_string(magnitude / 100) + (fraction < 10 ? ".0" : ".") +
           std::to_string(fraction);
}

std::int64_t scaleRounded(std::int64_t value, std::int64_t numerator, std::int64_t denominator)
{
    const __int128 twice = static_cast<__int128>(value) * numerator * 2 / denominator;
    return static_cast<std::int64_t>((twice + (twice < 0 ? -1 : 1)) / 2);
}

std::optional<double> parseNumber(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);

    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace common
