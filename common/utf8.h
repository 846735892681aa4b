// The one reader of UTF-8 that every program of Kavolin uses, so that each names the same bytes as unreadable.
#pragma once

#include <cstddef>
#include <string_view>

namespace common {

/// What a byte that cannot be read becomes, wherever text is read.
inline constexpr char32_t unreadable = U'\uFFFD';

struct Utf8Character {
    std::size_t length; ///< The bytes taken, at least one.
    char32_t character; ///< `unreadable` where the bytes are malformed.
    bool wellFormed;
};

/// The character at the front of non-empty bytes. A byte that begins no well-formed sequence is one `unreadable`, and
/// the next byte is read anew: so each stray byte is one, as Qt's decoder has it. No overlong form, surrogate or code
/// point past U+10FFFF is well formed.
Utf8Character frontCharacter(std::string_view bytes);

} // namespace common
