#include "server/store/clean_text.h"

namespace server {

namespace {

/// An extension longer than this is rather part of the name.
constexpr std::size_t maxExtensionBytes = 16;

} // namespace

std::string cleanText(std::string_view text, CleanTextRules rules)
{
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000}; // Anything below is an overlong form.
    std::string clean;
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        std::size_t taken = 1;
        while (length > 1 && taken < length && taken < text.size() && (text[taken] & 0xC0) == 0x80)
            character = character << 6 | (text[taken++] & 0x3F);
        const bool valid = length > 0 && taken == length && character >= least[length] && character <= 0x10FFFF &&
                           (character < 0xD800 || character > 0xDFFF);
        const std::string_view piece = valid ? text.substr(0, length) : "\uFFFD";
        text.remove_prefix(taken);
        const bool isControl = character < 0x20 || (character >= 0x7F && character < 0xA0);
        if (valid && isControl && !(rules.keepLineBreaks && character == '\n'))
            continue;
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
    return cleanText(clean.substr(0, dot), {.maxBytes = maxBytes - extension.size()}) + extension;
}

} // namespace server
