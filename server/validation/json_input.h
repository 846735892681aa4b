// The one way in which JSON from outside is parsed.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace server {

/// None for anything but a JSON object of modest depth and size whose numbers are all finite.
std::optional<nlohmann::json> parseJsonObject(std::string_view text);

} // namespace server
