// One page of a tag's tree: read in place, or taken apart into entries and put together again.
#pragma once

#include "engine/xbase/bytes.h"
#include "engine/xbase/cdx/format.h"
#include "engine/xbase/layout.h"

#include <array>
#include <compare>
#include <optional>
#include <vector>

namespace xbase::cdx {

struct KeyFormat {
    std::size_t length = 0;
    char pad = ' ';
};

/// Entries are ordered by their key's unsigned bytes, then by record.
struct Position {
    std::string_view key;
    RecordNumber record = 0;

    auto operator<=>(const Position &) const = default;
};

struct Entry {
    std::string key;
    RecordNumber record = 0;
    /// In a branch: the node whose last entry this one repeats.
    PageOffset child = 0;

    Position position() const { return {key, record}; }
};

inline bool isLeaf(const char *page)
{
    return page[0] & leafAttribute;
}

struct Node {
    bool leaf = true;
    bool root = false;
    PageOffset left = noPage;
    PageOffset right = noPage;
    std::vector<Entry> entries;

    static Node decode(const char *page, KeyFormat format);
    bool fits(KeyFormat format) const;
    void encode(char *page, KeyFormat format) const;
};

class BranchView {
public:
    BranchView(const char *page, KeyFormat format);

    std::size_t size() const { return m_size; }
    std::size_t offsetOf(std::size_t index) const { return branchEntriesAt + index * (m_keyLength + 8); }
    Position position(std::size_t index) const
    {
        const char *entry = m_page + offsetOf(index);
        return {{entry, m_keyLength}, loadBig32(entry + m_keyLength)};
    }
    PageOffset child(std::size_t index) const { return loadBig32(m_page + offsetOf(index) + m_keyLength + 4); }
    /// The first entry that is not before `wanted`, or else the last.
    std::size_t indexFor(Position wanted) const;

private:
    const char *m_page;
    std::size_t m_keyLength;
    std::size_t m_size;
};

/// A leaf stores of each key only what lies between the `dup` bytes that it shares with the key before and the `trail`
/// bytes of padding.
struct PackedEntry {
    RecordNumber record = 0;
    std::size_t dup = 0;
    std::size_t trail = 0;
};

/// How one leaf packs its entries.
struct Packing {
    std::size_t entrySize = 0;
    unsigned recordBits = 0;
    unsigned dupBits = 0;
    unsigned trailBits = 0;

    PackedEntry load(const char *page, std::size_t index) const;
    void store(char *page, std::size_t index, PackedEntry entry) const;
    /// Whether the masks in the leaf's header are those of its widths, as readers that go by the masks need.
    bool matchesMasks(const char *page) const;
};

/// Whether a leaf's entries, given one by one, are in order.
class LeafOrder {
public:
    explicit LeafOrder(KeyFormat format) : m_format(format) {}

    struct Step {
        bool follows;
        bool repeatsKey;
    };

    /// Tells whether the entry comes after the one before, and whether it has the same key. `knownShared` bytes of its
    /// key are known to be those of the key before.
    Step add(Position entry, std::size_t knownShared = 0);

private:
    KeyFormat m_format;
    std::size_t m_count = 0;
    RecordNumber m_record = 0;
    std::array<char, longestKey> m_before;
};

class LeafCursor {
public:
    LeafCursor(const char *page, KeyFormat format);

    /// Moves to the next entry, the first one at first; false at the end.
    bool next();
    Position position() const { return {{m_key.data(), m_format.length}, m_entry.record}; }
    /// How many bytes of the key were taken from the key before.
    std::size_t dup() const { return m_entry.dup; }
    const Packing &packing() const { return m_packing; }
    /// Once every entry is read: the bytes between the entries and their stored keys, which the leaf counts as free.
    std::size_t unusedBytes() const { return m_storedAt - leafEntriesAt - m_count * m_packing.entrySize; }

private:
    friend std::optional<bool> insertInPlace(char *page, KeyFormat format, Position added);

    /// Reads the next entry without building its key.
    void step();
    std::size_t storedLength() const { return m_format.length - m_entry.dup - m_entry.trail; }

    const char *m_page;
    KeyFormat m_format;
    Packing m_packing;
    std::size_t m_count;
    std::size_t m_read = 0;
    /// Where the current entry's stored bytes begin.
    std::size_t m_storedAt;
    PackedEntry m_entry;
    std::array<char, longestKey> m_key;
};

/// Adds an entry to a leaf without taking it apart, and tells whether it became the last. None, with the page
/// unchanged, where it does not fit.
std::optional<bool> insertInPlace(char *page, KeyFormat format, Position added);

} // namespace xbase::cdx
