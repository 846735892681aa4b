/*
 * Validates a tax id by its shape first, so that the check digit is then computed from digits
 * alone.
 */
#include "common/tax_id.h"

namespace common {

bool hasTaxIdShape(std::string_view taxId)
{
    return taxId.size() == 13 && taxId.find_first_not_of("0123456789") == std::string_view::npos;
}

char taxIdCheckDigit(std::string_view firstTwelveDigits)
{
    int sum = 0;
    int weight = 13;
    for (const char digit : firstTwelveDigits)
        sum += (digit - '0') * weight--;
    // Remainders 0 and 1 give 11 and 10, which become 1 and 0.
    return static_cast<char>('0' + (11 - sum % 11) % 10);
}

bool isValidTaxId(std::string_view taxId)
{
    return hasTaxIdShape(taxId) && taxId.back() == taxIdCheckDigit(taxId.substr(0, 12));
}

} // namespace common
