/*
 * Decodes text one character at a time, drops control characters, replaces what does not decode
 * and stops before the limit would be passed. cleanFileName() does this twice: first without a
 * limit to measure the clean name, then on the part before the extension.
 */
#include "server/store/clean_text.h"

#include "common/utf8.h"

namespace server {

namespace {

/// An extension longer than this is rather part of the name.
constexpr std::size_t maxExtensionBytes = 16;

} // namespace

std::string cleanText(std::string_view text, CleanTextRules rules)
{
    std::string clean;
    while (!text.empty()) {
        const common::Utf8Character front = common::frontCharacter(text);
        const char32_t character = front.character;
        const std::string_view piece = front.wellFormed ? text.substr(0, front.length) : "\uFFFD";
        text.remove_prefix(front.length);
        const bool isControl = character < 0x20 || (character >= 0x7F && character < 0xA0);
        if (isControl && !(rules.keepLineBreaks && character == '\n'))
            continue;
        // Counted after the replacement, which can lengthen the text: one bad byte becomes the
        // three of U+FFFD.
        if (clean.size() + piece.size() > rules.maxBytes)
            break;
        clean += piece;
    }
    return clean;
}

std::string cleanFileName(std::string_view name, std::size_t maxBytes)
{
    std::string clean = cleanText(name);
    const auto dot = clean.rfind('.');
    if (clean.size() <= maxBytes || dot == std::string::npos || dot == 0 || clean.size() - dot > maxExtensionBytes)
        return cleanText(clean, {.maxBytes = maxBytes});
    const std::string extension = clean.substr(dot);
    // With a limit of 255, ".xlsx" leaves 250 bytes for the rest of the name.
    return cleanText(clean.substr(0, dot), {.maxBytes = maxBytes - extension.size()}) + extension;
}

} // namespace server
