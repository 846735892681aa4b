// Copying or printing a JSON value recurses, so a text from outside is measured before it is parsed.
#pragma once

#include <string_view>

namespace common {

constexpr bool nestsTooDeep(std::string_view json, int limit = 32)
{
    int depth = 0;
    bool inText = false;
    for (std::size_t at = 0; at < json.size(); ++at) {
        const char character = json[at];
        if (character == '"')
            inText = !inText;
        else if (inText)
            at += character == '\\';
        else if (character == ']' || character == '}')
            --depth;
        else if ((character == '[' || character == '{') && ++depth > limit)
            return true;
    }
    return false;
}

} // namespace common
