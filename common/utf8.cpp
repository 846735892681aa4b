/*
 * Decodes one character from the front of a byte string. The lead byte fixes the length and the
 * range of the second byte, and each later byte adds six bits. Malformed bytes give a length of 1,
 * so a caller that advances by the returned length moves on even through garbage.
 */
#include "common/utf8.h"

#include <utility>

namespace common {

namespace {

std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out: they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

/// The second bytes that a lead byte allows: none makes an overlong form, a surrogate or a code point past U+10FFFF.
std::pair<unsigned char, unsigned char> secondBytesAfter(unsigned char lead)
{
    switch (lead) {
    case 0xE0:
        return {0xA0, 0xBF};
    case 0xED:
        return {0x80, 0x9F};
    case 0xF0:
        return {0x90, 0xBF};
    case 0xF4:
        return {0x80, 0x8F};
    default:
        return {0x80, 0xBF};
    }
}

} // namespace

Utf8Character frontCharacter(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes.front());
    const std::size_t length = sequenceLength(lead);
    if (length <= 1)
        return length == 1 ? Utf8Character{1, lead, true} : Utf8Character{1, unreadable, false};

    // Keeps the lead's payload bits: for length 3 the mask is 0x7F >> 3 = 0x0F, so E0 B8 81
    // becomes 0, then 0x38, then U+0E01.
    char32_t character = lead & (0x7F >> length);
    auto [low, high] = secondBytesAfter(lead);
    for (std::size_t at = 1; at < length; ++at) {
        // Past the end the byte counts as 0, below every low bound, so a sequence cut short is
        // malformed.
        const auto byte = at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
        if (byte < low || byte > high)
            return {1, unreadable, false};
        character = character << 6 | (byte & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {length, character, true};
}

} // namespace common
