// The 13-digit Thai tax identification number.
#pragma once

#include <string_view>

namespace common {

/// Exactly 13 ASCII digits.
bool hasTaxIdShape(std::string_view taxId);

/// The last digit of the tax id that begins with these twelve.
char taxIdCheckDigit(std::string_view firstTwelveDigits);

/// 13 digits of which the last is the check digit.
bool isValidTaxId(std::string_view taxId);

} // namespace common
