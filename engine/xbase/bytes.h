// Integers as FoxPro's files store them, and the little that names need of ASCII.
#pragma once

#include <algorithm>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace xbase {

// The loads and stores below copy bytes in the machine's own order, which matches the files' order
// on such a machine alone.
static_assert(std::endian::native == std::endian::little);

template <typename T>
T loadLittle(const char *at)
{
    T value;
    // Copied and not read through a cast pointer, since a value in a page may lie at any address,
    // aligned or not.
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T>
void storeLittle(char *at, T value)
{
    std::memcpy(at, &value, sizeof value);
}

// For numbers stored with the high byte first: the bytes 00 00 01 02 give 258.
inline std::uint32_t loadBig32(const char *at)
{
    return __builtin_bswap32(loadLittle<std::uint32_t>(at));
}

inline void storeBig32(char *at, std::uint32_t value)
{
    storeLittle(at, __builtin_bswap32(value));
}

// A plain char may be signed, and a byte above 127 would then compare as less than a letter.
inline std::uint8_t byteAt(const char *bytes, std::size_t position)
{
    return static_cast<std::uint8_t>(bytes[position]);
}

// Bytes outside a to z pass unchanged in any locale, so Thai text is not harmed.
constexpr char upperAscii(char character)
{
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

inline std::string upperAscii(std::string_view text)
{
    std::string upper(text);
    for (char &character : upper)
        character = upperAscii(character);
    return upper;
}

// For a text all of spaces the search gives npos, and npos + 1 wraps to 0, so the result is empty.
inline std::string_view withoutPadding(std::string_view text)
{
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Without a NUL the whole text is kept.
inline std::string_view untilNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

/// As FoxPro names fields and tags: a letter or "_", then letters, digits and "_".
constexpr bool isName(std::string_view text)
{
    const auto isLetter = [](char character) {
        return (upperAscii(character) >= 'A' && upperAscii(character) <= 'Z') || character == '_';
    };
    return !text.empty() && isLetter(text.front()) && std::ranges::all_of(text, [&](char character) {
        return isLetter(character) || (character >= '0' && character <= '9');
    });
}

} // namespace xbase
