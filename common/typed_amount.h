// Amounts as people type them into a spreadsheet, and why a text is none.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace common {

enum class AmountProblem : std::uint8_t { none, notNumber, percentage, misplacedComma, exponent };

struct TypedAmount {
    /// For a percentage, the number before its "%".
    std::optional<double> value;
    AmountProblem problem = AmountProblem::none;

    bool isAmount() const { return problem == AmountProblem::none; }
};

/// "1,250.50", "฿107", "107฿" and "-฿1,000". A comma stands only between groups of three digits before the point, and
/// the first group is no 0, so "1,07", "1,0000", ",5", "1,,000" and "0,500" are none; one baht sign stands before or
/// after the number, so "1฿07" is none; nor is "5%", which is a share and not an amount, nor "1e3", which a cell shows
/// when its number is too long for it and whose digits are then lost.
TypedAmount readTypedAmount(std::string_view typed);

/// What the user is told after the typed text, in quotes, for a text that is none: "ไม่ใช่ตัวเลข กรุณาใส่เฉพาะตัวเลข".
std::string_view amountProblemText(AmountProblem problem);

} // namespace common
