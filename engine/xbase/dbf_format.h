// The positions and marks of a DBF file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace xbase::dbf {

inline constexpr std::size_t dateAt = 1;
inline constexpr std::size_t recordCountAt = 4;
inline constexpr std::size_t headerLengthAt = 8;
inline constexpr std::size_t recordLengthAt = 10;
inline constexpr std::size_t flagsAt = 28;
inline constexpr std::size_t codePageAt = 29;

inline constexpr std::uint8_t plainType = 0x03;
inline constexpr std::uint8_t memoType = 0xF5;
inline constexpr std::uint8_t visualType = 0x30;
inline constexpr std::uint8_t lastVisualType = 0x32;
inline constexpr std::uint8_t structuralIndexFlag = 1;
inline constexpr std::uint8_t memoFlag = 2;
inline constexpr std::uint8_t thaiCodePage = 0x7C;
/// Read with the system's code page, which is Thai where Express runs.
inline constexpr std::uint8_t unmarkedCodePage = 0;
inline constexpr std::size_t databasePathSize = 263;

// Within the description of one field.
inline constexpr std::size_t descriptionSize = 32;
inline constexpr std::size_t longestName = 10;
inline constexpr std::size_t typeAt = 11;
inline constexpr std::size_t offsetAt = 12;
inline constexpr std::size_t widthAt = 16;
inline constexpr std::size_t decimalsAt = 17;
inline constexpr std::size_t fieldFlagsAt = 18;
inline constexpr std::size_t nextValueAt = 19;
inline constexpr std::size_t stepAt = 23;

inline constexpr std::uint8_t nullableFlag = 2;
inline constexpr std::uint8_t autoIncrementFlag = 8;

inline constexpr char endOfFields = 0x0D;
inline constexpr char endOfFile = 0x1A;

/// FoxPro's limit, for tables and indexes alike.
inline constexpr std::uint64_t largestFile = 0x7FFFFFFF;

/// The Julian day of 1 January 1970.
inline constexpr int unixEpochDay = 2440588;

constexpr std::size_t descriptionAt(std::size_t column)
{
    return descriptionSize * (column + 1);
}

} // namespace xbase::dbf
