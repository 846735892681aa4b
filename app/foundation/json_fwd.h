// The name of the app's JSON value, without the cost of its definition.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace kavolin {

using Json = nlohmann::ordered_json;

} // namespace kavolin
