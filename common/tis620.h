// TIS-620, the single-byte Thai text of Express's tables, the engine's files and the filing files.
#pragma once

#include <string>
#include <string_view>

namespace common {

/// True for ASCII and for the Thai characters that TIS-620 holds.
constexpr bool isTis620(char32_t character)
{
    return character < 0x80 || (character >= 0x0E01 && character <= 0x0E3A) ||
           (character >= 0x0E3F && character <= 0x0E5B);
}

/// The distance between a Thai character's code point and its byte.
inline constexpr char32_t thaiOffset = 0x0D60;

/// The character's byte, or '?' when it has none.
constexpr char toTis620(char32_t character)
{
    if (!isTis620(character))
        return '?';
    return static_cast<char>(character < 0x80 ? character : character - thaiOffset);
}

/// The byte's character. 0x80 is the euro sign, as in Windows' code page 874; an unassigned byte is a space.
constexpr char16_t fromTis620(char byte)
{
    const char32_t value = static_cast<unsigned char>(byte);
    if (value <= 0x80)
        return static_cast<char16_t>(value == 0x80 ? 0x20AC : value);
    return isTis620(value + thaiOffset) ? static_cast<char16_t>(value + thaiOffset) : u' ';
}

/// One byte for each character; '?' for one that TIS-620 lacks.
std::string utf8ToTis620(std::string_view utf8);

std::string tis620ToUtf8(std::string_view bytes);

/// True when utf8ToTis620 loses nothing.
bool fitsTis620(std::string_view utf8);

} // namespace common
