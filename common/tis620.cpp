#include "common/tis620.h"

namespace common {

namespace {

bool isContinuation(char byte)
{
    return (byte & 0xC0) == 0x80;
}

/// Takes the first character off the text; a malformed one, and any of four bytes, which none of code page 874 is,
/// reads as U+FFFD.
char32_t takeCharacter(std::string_view &utf8)
{
    const auto lead = static_cast<unsigned char>(utf8.front());
    std::size_t length = 1;
    while (lead >= 0x80 && length < utf8.size() && isContinuation(utf8[length]))
        ++length;

    char32_t character = lead < 0x80 ? lead : U'\uFFFD';
    if (lead >= 0xC2 && lead <= 0xDF && length == 2)
        character = (lead & 0x1F) << 6 | (utf8[1] & 0x3F);
    if (lead >= 0xE0 && lead <= 0xEF && length == 3) {
        const char32_t decoded = (lead & 0x0F) << 12 | (utf8[1] & 0x3F) << 6 | (utf8[2] & 0x3F);
        if (decoded >= 0x800 && (decoded < 0xD800 || decoded > 0xDFFF))
            character = decoded;
    }
    utf8.remove_prefix(length);
    return character;
}

} // namespace

std::string utf8ToTis620(std::string_view utf8)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    while (!utf8.empty())
        bytes += toTis620(takeCharacter(utf8));
    return bytes;
}

std::string tis620ToUtf8(std::string_view bytes)
{
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char byte : bytes) {
        const char16_t character = fromTis620(byte);
        if (character < 0x80) {
            utf8 += static_cast<char>(character);
        } else if (character < 0x800) {
            utf8 += static_cast<char>(0xC0 | character >> 6);
            utf8 += static_cast<char>(0x80 | (character & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | character >> 12);
            utf8 += static_cast<char>(0x80 | (character >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (character & 0x3F));
        }
    }
    return utf8;
}

bool fitsTis620(std::string_view utf8)
{
    while (!utf8.empty()) {
        if (!isTis620(takeCharacter(utf8)))
            return false;
    }
    return true;
}

} // namespace common
