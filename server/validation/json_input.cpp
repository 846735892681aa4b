/*
 * Counts containers and values before parsing, so that text beyond those limits never reaches the
 * parser.
 */
#include "server/validation/json_input.h"

#include "common/json_limits.h"

namespace server {

std::optional<nlohmann::json> parseJsonObject(std::string_view text)
{
    if (!common::isWithin(text, {.containers = 1'000'000, .values = 8'000'000}))
        return std::nullopt;
    // With exceptions off, bad syntax gives a discarded value, which is_object() also rejects.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    return std::optional<nlohmann::json>(std::in_place, std::move(parsed));
}

} // namespace server
