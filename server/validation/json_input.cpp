#include "server/validation/json_input.h"

namespace server {

namespace {

constexpr int maxDepth = 16;
constexpr int maxContainers = 1'000'000;
constexpr int maxValues = 8'000'000;

/// Looked at before parsing, since one bracket or comma can cost a hundred bytes of memory.
bool isModest(std::string_view text)
{
    int depth = 0;
    int containers = 0;
    int values = 0;
    bool inText = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        if (character == '"') {
            inText = !inText;
        } else if (inText) {
            at += character == '\\';
        } else if (character == '[' || character == '{') {
            if (++depth > maxDepth || ++containers > maxContainers)
                return false;
        } else if (character == ']' || character == '}') {
            --depth;
        } else if (character == ',' && ++values > maxValues) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<nlohmann::json> parseJsonObject(std::string_view text)
{
    if (!isModest(text))
        return std::nullopt;
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    return std::optional<nlohmann::json>(std::in_place, std::move(parsed));
}

} // namespace server
