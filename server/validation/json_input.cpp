#include "server/validation/json_input.h"

namespace server {

namespace {

constexpr int maxDepth = 16;

/// Looked at before parsing, since every bracket of a deep nest would cost a hundred bytes of memory.
bool isTooDeep(std::string_view text)
{
    int depth = 0;
    bool inText = false;
    for (std::size_t at = 0; at < text.size() && depth <= maxDepth; ++at) {
        const char character = text[at];
        if (character == '"')
            inText = !inText;
        else if (inText)
            at += character == '\\';
        else
            depth += (character == '[' || character == '{') - (character == ']' || character == '}');
    }
    return depth > maxDepth;
}

} // namespace

std::optional<nlohmann::json> parseJsonObject(std::string_view text)
{
    if (isTooDeep(text))
        return std::nullopt;
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    return std::optional<nlohmann::json>(std::in_place, std::move(parsed));
}

} // namespace server
