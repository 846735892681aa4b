// Where the head of a request ends, decided before httplib reads it, and in the way that httplib decides it: the
// first empty line after the request line. Only a head whose lines all end with CRLF is taken, so that no way of
// ending a line can make the two disagree, and no reader in front of the server can read another request into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

inline constexpr std::size_t maxHeadBytes = 16 * 1024;
inline constexpr std::size_t maxHeadLines = 64; ///< With the request line and the empty line.

enum class HeadVerdict {
    Unfinished,
    Complete,
    TooLarge,
    /// A CR or LF that is not a CRLF, a NUL, a folded line, a field without a proper name, or any doubt about where
    /// its body ends: a Content-Length that is repeated or not a number that 64 bits hold, or one beside a
    /// Transfer-Encoding.
    Malformed,
};

struct HeadScan {
    HeadVerdict verdict;
    std::size_t size = 0; ///< Of a complete head, up to its empty line and with it.
};

/// A Content-Length's value: digits alone, of a number that 64 bits hold. None for anything else.
std::optional<std::uint64_t> lengthOf(std::string_view value);

/// Looks at the bytes that have arrived of a request, from its first byte on.
HeadScan scanHead(std::string_view bytes);

} // namespace server
