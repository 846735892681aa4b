// The positions and marks of a CDX file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace xbase::cdx {

using PageOffset = std::uint32_t;
inline constexpr PageOffset noPage = 0xFFFFFFFF;

// Within the header of a tag. The header at the start of the file is that of the directory of tags.
inline constexpr std::size_t headerSize = 1024;
inline constexpr std::size_t rootAt = 0;
inline constexpr std::size_t freeListAt = 4;
inline constexpr std::size_t counterAt = 8;
inline constexpr std::size_t keyLengthAt = 12;
inline constexpr std::size_t optionsAt = 14;
inline constexpr std::size_t formAt = 15;
inline constexpr std::size_t collationAt = 494;
inline constexpr std::size_t filterStartAt = 504;
inline constexpr std::size_t filterLengthAt = 506;
inline constexpr std::size_t keySourceLengthAt = 510;
inline constexpr std::size_t sourcesAt = 512;

inline constexpr std::uint8_t uniqueOption = 1;
inline constexpr std::uint8_t nullableOption = 2;
inline constexpr std::uint8_t candidateOption = 4;
inline constexpr std::uint8_t filterOption = 8;
inline constexpr std::uint8_t compoundOptions = 0x60;
inline constexpr std::uint8_t directoryOptions = 0xE0;
inline constexpr std::uint8_t ordinaryForm = 1;

inline constexpr std::size_t longestKey = 240;
/// Deeper than any tree of a file of 2 GB: a walk that goes further is caught in a loop.
inline constexpr std::size_t deepestTree = 64;
inline constexpr std::size_t tagNameLength = 10;

// Within a node.
inline constexpr std::size_t countAt = 2;
inline constexpr std::size_t leftAt = 4;
inline constexpr std::size_t rightAt = 8;
inline constexpr std::size_t branchEntriesAt = 12;
inline constexpr std::size_t freeBytesAt = 12;
inline constexpr std::size_t recordMaskAt = 14;
inline constexpr std::size_t dupMaskAt = 18;
inline constexpr std::size_t trailMaskAt = 19;
inline constexpr std::size_t recordBitsAt = 20;
inline constexpr std::size_t dupBitsAt = 21;
inline constexpr std::size_t trailBitsAt = 22;
inline constexpr std::size_t entrySizeAt = 23;
inline constexpr std::size_t leafEntriesAt = 24;

inline constexpr std::uint8_t rootAttribute = 1;
inline constexpr std::uint8_t leafAttribute = 2;

/// Thrown by the pages, which do not know their table; the index turns it into an IndexError.
struct Damage {
    const char *reason;
};

} // namespace xbase::cdx
