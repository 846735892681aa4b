/*
 * Converts text between UTF-8 and TIS-620 one character at a time, and finds the first character
 * that TIS-620 lacks. The loops over UTF-8 ask frontCharacter for a character and its length, then
 * cut that many bytes off the view until it is empty. The length must therefore be at least one,
 * even for malformed input.
 */
#include "common/tis620.h"

#include "common/utf8.h"

namespace common {

namespace {

/// Takes the first character off the text; a malformed one reads as `unreadable`.
char32_t takeCharacter(std::string_view &utf8)
{
    const Utf8Character front = frontCharacter(utf8);
    utf8.remove_prefix(front.length);
    return front.character;
}

} // namespace

std::string utf8ToTis620(std::string_view utf8)
{
    std::string bytes;
    // Enough for the whole result, as a character takes at least one byte of UTF-8 and gives one
    // here.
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
            // U+0E01, for example, becomes the bytes E0 B8 81.
            utf8 += static_cast<char>(0xE0 | character >> 12);
            utf8 += static_cast<char>(0x80 | (character >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (character & 0x3F));
        }
    }
    return utf8;
}

std::optional<std::string> firstOutsideTis620(std::string_view utf8)
{
    while (!utf8.empty()) {
        const Utf8Character front = frontCharacter(utf8);
        // A malformed character is returned as U+FFFD, not as its raw bytes, which would spoil a
        // message that quotes it.
        if (!isTis620(front.character))
            return std::string(front.wellFormed ? utf8.substr(0, front.length) : "\uFFFD");
        utf8.remove_prefix(front.length);
    }
    return std::nullopt;
}

bool fitsTis620(std::string_view utf8)
{
    return !firstOutsideTis620(utf8);
}

std::string unwritableCharacterFault(std::string_view character)
{
    return "มีอักขระ \"" + std::string(character) +
           "\" ที่ Express เก็บไม่ได้ (จะกลายเป็น ?) กรุณาแทนด้วยอักษรไทย อังกฤษ ตัวเลข หรือเครื่องหมายทั่วไป";
}

} // namespace common
