// Leaves of an index packed as another program may pack them: a key shares with the key before it every byte that
// they have in common, that key's padding included. Written from the file format alone, without the engine's code.
#pragma once

#include "tests/support/files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace xbase::test {

struct LeafEntry {
    std::string key;
    std::uint32_t record = 0;

    bool operator==(const LeafEntry &) const = default;
};

inline std::uint64_t littleAt(const std::string &bytes, std::size_t at, std::size_t length)
{
    std::uint64_t value = 0;
    for (std::size_t index = length; index > 0; --index)
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + index - 1));
    return value;
}

inline std::uint32_t bigAt(const std::string &bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index)
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + index));
    return value;
}

/// The entries of the leaf at `page`, read by its masks as FoxPro reads them, its trail filled with `pad`.
inline std::vector<LeafEntry> leafEntries(const std::string &bytes, std::size_t page, std::size_t keyLength, char pad)
{
    const std::size_t count = littleAt(bytes, page + 2, 2);
    const std::size_t size = static_cast<std::uint8_t>(bytes.at(page + 23));
    const auto recordMask = littleAt(bytes, page + 14, 4);
    const auto dupMask = static_cast<std::uint8_t>(bytes.at(page + 18));
    const auto trailMask = static_cast<std::uint8_t>(bytes.at(page + 19));
    const unsigned recordBits = static_cast<std::uint8_t>(bytes.at(page + 20));
    const unsigned dupBits = static_cast<std::uint8_t>(bytes.at(page + 21));
    if (count != 0 && (size == 0 || size > 8 || recordBits + dupBits >= 64))
        throw std::runtime_error("not a leaf");
    std::vector<LeafEntry> entries;
    std::string key;
    std::size_t storedAt = page + 512;
    for (std::size_t index = 0; index < count; ++index) {
        const std::uint64_t bits = littleAt(bytes, page + 24 + index * size, size);
        const std::size_t dup = bits >> recordBits & dupMask;
        const std::size_t trail = bits >> (recordBits + dupBits) & trailMask;
        if (dup + trail > keyLength || dup > key.size())
            throw std::runtime_error("not a leaf");
        const std::size_t stored = keyLength - dup - trail;
        storedAt -= stored;
        key = key.substr(0, dup) + bytes.substr(storedAt, stored) + std::string(trail, pad);
        entries.push_back({key, static_cast<std::uint32_t>(bits & recordMask)});
    }
    return entries;
}

/// The pages of a tag's leaves, left to right.
inline std::vector<std::size_t> leafPages(const std::string &bytes, std::size_t header)
{
    const std::size_t keyLength = littleAt(bytes, header + 12, 2);
    std::size_t page = littleAt(bytes, header, 4);
    while (!(bytes.at(page) & 2))
        page = bigAt(bytes, page + 12 + keyLength + 4);
    std::vector<std::size_t> pages;
    for (; page != 0xFFFFFFFF; page = littleAt(bytes, page + 8, 4))
        pages.push_back(page);
    return pages;
}

/// The header of each tag of the file, by name.
inline std::map<std::string, std::size_t> tagHeaders(const std::string &bytes)
{
    std::map<std::string, std::size_t> headers;
    for (const std::size_t page : leafPages(bytes, 0)) {
        for (const LeafEntry &entry : leafEntries(bytes, page, 10, ' '))
            headers[entry.key.substr(0, entry.key.find_first_of(std::string(" \0", 2)))] = entry.record;
    }
    return headers;
}

/// How far a key shares the bytes of the key before it.
enum class Sharing {
    /// As FoxPro packs: never into the padding of either key.
    WithoutPadding,
    /// As another program may: everything that the two have in common.
    Everything,
};

/// How another program may pack a leaf.
struct LeafRule {
    Sharing sharing = Sharing::WithoutPadding;
    /// Bytes more for each entry than the leaf had, its record numbers taking them, where the entries still fit.
    std::size_t widerBy = 0;
};

/// Packs `entries` into the leaf at `page` by `rule`, keeping its links. Gives the number of keys that share more under
/// Sharing::Everything than without padding.
inline std::size_t packLeaf(std::string &bytes, std::size_t page, std::size_t keyLength, char pad,
                            const std::vector<LeafEntry> &entries, LeafRule rule)
{
    struct Packed {
        std::size_t dup;
        std::size_t trail;
    };
    std::vector<Packed> packed;
    std::size_t sharingMore = 0;
    std::size_t storedBytes = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const std::string &key = entries[index].key;
        const std::size_t trail = key.size() - (key.find_last_not_of(pad) + 1);
        std::size_t shared = 0;
        while (index != 0 && shared < keyLength && entries[index - 1].key[shared] == key[shared])
            ++shared;
        const std::size_t withoutPadding =
            std::min(shared, keyLength - std::max(trail, index == 0 ? 0 : packed.back().trail));
        const std::size_t everything = std::min(shared, keyLength - trail);
        sharingMore += everything > withoutPadding ? 1 : 0;
        packed.push_back({rule.sharing == Sharing::Everything ? everything : withoutPadding, trail});
        storedBytes += keyLength - packed.back().dup - trail;
    }

    const std::size_t oldSize = static_cast<std::uint8_t>(bytes.at(page + 23));
    const bool widens = 24 + entries.size() * (oldSize + rule.widerBy) + storedBytes <= 512;
    const std::size_t size = oldSize + (widens ? rule.widerBy : 0);
    const unsigned recordBits = static_cast<std::uint8_t>(bytes.at(page + 20)) + 8 * (size - oldSize);
    const unsigned dupBits = static_cast<std::uint8_t>(bytes.at(page + 21));
    const std::uint64_t recordMask = (std::uint64_t{1} << recordBits) - 1;
    for (std::size_t byte = 0; byte < 4; ++byte)
        bytes[page + 14 + byte] = static_cast<char>(recordMask >> (8 * byte));
    bytes[page + 20] = static_cast<char>(recordBits);
    bytes[page + 23] = static_cast<char>(size);

    std::size_t storedAt = page + 512;
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(page + 24),
              bytes.begin() + static_cast<std::ptrdiff_t>(storedAt), '\0');
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const auto [dup, trail] = packed[index];
        const std::uint64_t bits =
            entries[index].record | std::uint64_t{dup} << recordBits | std::uint64_t{trail} << (recordBits + dupBits);
        for (std::size_t byte = 0; byte < size; ++byte)
            bytes[page + 24 + index * size + byte] = static_cast<char>(bits >> (8 * byte));
        const std::size_t stored = keyLength - dup - trail;
        storedAt -= stored;
        bytes.replace(storedAt, stored, entries[index].key, dup, stored);
    }
    const std::size_t free = storedAt - page - 24 - entries.size() * size;
    bytes[page + 2] = static_cast<char>(entries.size());
    bytes[page + 3] = static_cast<char>(entries.size() >> 8);
    bytes[page + 12] = static_cast<char>(free);
    bytes[page + 13] = static_cast<char>(free >> 8);
    return sharingMore;
}

/// Packs every leaf of every tag by `rule`; the tags' keys must all be characters. Gives the number of keys
/// that share more under Sharing::Everything than without padding.
inline std::size_t packLeaves(const std::filesystem::path &index, LeafRule rule)
{
    std::string bytes = support::readBytes(index);
    std::size_t sharingMore = 0;
    for (const auto &[name, header] : tagHeaders(bytes)) {
        const std::size_t keyLength = littleAt(bytes, header + 12, 2);
        for (const std::size_t page : leafPages(bytes, header))
            sharingMore += packLeaf(bytes, page, keyLength, ' ', leafEntries(bytes, page, keyLength, ' '), rule);
    }
    support::writeBytes(index, bytes);
    return sharingMore;
}

} // namespace xbase::test
