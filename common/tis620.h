// TIS-620, the single-byte Thai text of Express's tables, the engine's files and the filing files, as Windows' code
// page 874 has it: with its punctuation at 0x80 to 0xA0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace common {

/// The characters that Windows' code page 874 puts at bytes that TIS-620 leaves unassigned.
inline constexpr std::pair<unsigned char, char16_t> windowsPunctuation[] = {
    {0x80, u'€'}, {0x85, u'…'}, {0x91, u'‘'}, {0x92, u'’'}, {0x93, u'“'},
    {0x94, u'”'}, {0x95, u'•'}, {0x96, u'–'}, {0x97, u'—'}, {0xA0, u'\u00A0'},
};

/// The distance between a Thai character's code point and its byte.
inline constexpr char32_t thaiOffset = 0x0D60;

constexpr bool isThai(char32_t character)
{
    return (character >= 0x0E01 && character <= 0x0E3A) || (character >= 0x0E3F && character <= 0x0E5B);
}

/// The character's byte in code page 874, or '?' when it has none.
constexpr char toTis620(char32_t character)
{
    if (character < 0x80)
        return static_cast<char>(character);
    if (isThai(character))
        return static_cast<char>(character - thaiOffset);
    for (const auto &[byte, punctuation] : windowsPunctuation) {
        if (punctuation == character)
            return static_cast<char>(byte);
    }
    return '?';
}

/// True for the characters that code page 874 holds: ASCII, Thai, and Windows' punctuation, which round-trip.
constexpr bool isTis620(char32_t character)
{
    return character < 0x80 || toTis620(character) != '?';
}

/// The byte's character in code page 874; a byte that it leaves unassigned cannot be read, and is U+FFFD, which
/// validation names.
constexpr char16_t fromTis620(char byte)
{
    const char32_t value = static_cast<unsigned char>(byte);
    if (value < 0x80)
        return static_cast<char16_t>(value);
    if (isThai(value + thaiOffset))
        return static_cast<char16_t>(value + thaiOffset);
    for (const auto &[punctuationByte, punctuation] : windowsPunctuation) {
        if (punctuationByte == value)
            return punctuation;
    }
    return u'\uFFFD';
}

/// One byte for each character; '?' for one that code page 874 lacks, and for a byte that is not UTF-8.
std::string utf8ToTis620(std::string_view utf8);

std::string tis620ToUtf8(std::string_view bytes);

/// The first character that code page 874 lacks, as UTF-8; U+FFFD for a byte that is not UTF-8. None when
/// utf8ToTis620 loses nothing.
std::optional<std::string> firstOutsideTis620(std::string_view utf8);

/// True when utf8ToTis620 loses nothing.
bool fitsTis620(std::string_view utf8);

/// What is said of a text that holds `character`, which the tables would hold as "?".
std::string unwritableCharacterFault(std::string_view character);

} // namespace common
