// What users send becomes text that every reader of the database can take: valid UTF-8 without control characters.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace server {

struct CleanTextRules {
    std::size_t maxBytes = std::numeric_limits<std::size_t>::max();
    bool keepLineBreaks = false; ///< LF stays, as in a ticket's message; CR never does.
};

/// Cut after a whole character to at most `maxBytes`. A byte that is not UTF-8 becomes U+FFFD.
std::string cleanText(std::string_view text, CleanTextRules rules = {});

/// The same for a file's name, which keeps its extension when it is cut.
std::string cleanFileName(std::string_view name, std::size_t maxBytes);

} // namespace server
