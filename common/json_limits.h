// A JSON text from outside is measured before it is parsed: copying or printing a value recurses, and one bracket or
// comma can cost a hundred bytes of memory.
#pragma once

#include <limits>
#include <string_view>

namespace common {

struct JsonLimits {
    int depth = 16;
    int containers = std::numeric_limits<int>::max();
    int values = std::numeric_limits<int>::max();
};

constexpr bool isWithin(std::string_view json, JsonLimits left)
{
    bool inText = false;
    for (std::size_t at = 0; at < json.size(); ++at) {
        const char character = json[at];
        if (character == '"') {
            inText = !inText;
        } else if (inText) {
            at += character == '\\';
        } else if (character == '[' || character == '{') {
            if (--left.depth < 0 || --left.containers < 0)
                return false;
        } else if (character == ']' || character == '}') {
            ++left.depth;
        } else if (character == ',' && --left.values < 0) {
            return false;
        }
    }
    return true;
}

} // namespace common
