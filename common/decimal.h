// Decimal rounding. Halves always go away from zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

/// An amount of money in hundredths of a baht.
using Satang = std::int64_t;

/// Fixed notation of the exact stored value: 0.125 gives "0.13", but 1.005, stored just below the half, "1.00".
/// A value below zero keeps its sign even when it rounds to zero.
std::string formatFixed(double value, int decimals);

/// The amount that was meant by a number of baht: 1.005 gives 101. NaN gives 0, and huge amounts are clamped.
Satang toSatang(double baht);

constexpr double toBaht(Satang amount)
{
    return static_cast<double>(amount) / 100;
}

/// "-1234.50".
std::string formatSatang(Satang amount);

/// value × numerator / denominator, rounded, without overflow in between.
std::int64_t scaleRounded(std::int64_t value, std::int64_t numerator, std::int64_t denominator);

/// A finite number that fills the whole text, apart from blanks around it.
std::optional<double> parseNumber(std::string_view text);

} // namespace common
