/*
 * Reads and writes the pages of an index tree. A leaf packs each key against the one before it:
 * entries of a fixed size grow from the front, and the key bytes that are not repeated grow down
 * from the end. A branch holds whole keys with their child pages. Node unpacks a page into entries
 * and packs it again, while the cursor and the branch view read in place and throw Damage on
 * impossible sizes. insertInPlace adds a key to a packed leaf and leaves it to the caller to
 * rebuild the page when it cannot.
 */
#include "engine/xbase/cdx/node.h"

#include "engine/xbase/pager.h"

#include <algorithm>

namespace xbase::cdx {
namespace {

// Four bits give 15. The count must stay below 64, as a shift by the full width is undefined.
std::uint64_t maskOf(unsigned bits)
{
    return (std::uint64_t{1} << bits) - 1;
}

std::size_t countOf(const char *page)
{
    return loadLittle<std::uint16_t>(page + countAt);
}

void storeSize(char *at, std::size_t value)
{
    storeLittle(at, static_cast<std::uint16_t>(value));
}

// A key all of padding gives its whole length, because npos + 1 wraps to 0.
std::size_t trailOf(std::string_view key, char pad)
{
    return key.size() - (key.find_last_not_of(pad) + 1);
}

// The first `known` bytes are taken as equal without a look. The end of `a` alone stops the walk,
// so `b` must be at least as long; an empty `a` gives 0.
std::size_t sharedLength(std::string_view a, std::string_view b, std::size_t known = 0)
{
    return std::mismatch(a.begin() + known, a.end(), b.begin() + known).first - a.begin();
}

/// Padding is never counted as shared, neither this key's nor that of the key before.
std::size_t dupOf(std::size_t shared, KeyFormat format, std::size_t trail, std::size_t trailBefore)
{
    // With length 10, 8 shared bytes and trails of 3 and 1, this gives min(8, 7) = 7. Without the
    // limit, the shared part and the trail could overlap and the stored length would fall below
    // zero.
    return std::min(shared, format.length - std::max(trail, trailBefore));
}

/// The narrowest packing that holds every record number up to `largest`.
Packing packingFor(RecordNumber largest, KeyFormat format)
{
    // Wide enough for the full length itself, as a trail can be that long. For length 10 this is 4
    // bits; records up to 1000 need 10, so 10 + 4 + 4 bits round up to 3 bytes, and the record
    // number gets the 16 bits left over.
    const auto lengthBits = static_cast<unsigned>(std::bit_width(format.length));
    const auto size =
        static_cast<unsigned>(std::bit_width(std::max<RecordNumber>(largest, 1)) + 2 * lengthBits + 7) / 8;
    return {size, size * 8 - 2 * lengthBits, lengthBits, lengthBits};
}

Packing packingFor(const std::vector<Entry> &entries, KeyFormat format)
{
    RecordNumber largest = 1;
    for (const Entry &entry : entries)
        largest = std::max(largest, entry.record);
    return packingFor(largest, format);
}

/// How a key is packed after the one `before` it, which is empty for the first key of a leaf. `shared` is the length
/// of their common beginning.
PackedEntry packedAfter(std::size_t shared, std::size_t trailBefore, Position entry, KeyFormat format)
{
    const std::size_t trail = trailOf(entry.key, format.pad);
    return {entry.record, dupOf(shared, format, trail, trailBefore), trail};
}

/// Calls visit(packed entry, stored bytes) for each entry.
template <typename Visit>
void pack(const std::vector<Entry> &entries, KeyFormat format, Visit visit)
{
    std::string_view before;
    PackedEntry packed;
    for (const Entry &entry : entries) {
        // The trail passed in is still that of the entry before, since `packed` is assigned after
        // the call.
        packed = packedAfter(sharedLength(before, entry.key), packed.trail, entry.position(), format);
        // What lies between the shared beginning and the trail: with spaces as padding, "ABCD  "
        // after "ABXX  " stores "CD".
        visit(packed, std::string_view(entry.key).substr(packed.dup, format.length - packed.dup - packed.trail));
        before = entry.key;
    }
}

void encodeLeaf(const std::vector<Entry> &entries, char *page, KeyFormat format)
{
    const Packing packing = packingFor(entries, format);
    storeLittle(page + recordMaskAt, static_cast<std::uint32_t>(maskOf(packing.recordBits)));
    page[dupMaskAt] = page[trailMaskAt] = static_cast<char>(maskOf(packing.dupBits));
    page[recordBitsAt] = static_cast<char>(packing.recordBits);
    page[dupBitsAt] = page[trailBitsAt] = static_cast<char>(packing.dupBits);
    page[entrySizeAt] = static_cast<char>(packing.entrySize);

    std::size_t index = 0;
    std::size_t storedAt = pageSize;
    pack(entries, format, [&](PackedEntry packed, std::string_view stored) {
        packing.store(page, index++, packed);
        // The first key's bytes end at the page's end and each later key lies below, so no offsets
        // need to be stored.
        storedAt -= stored.size();
        std::ranges::copy(stored, page + storedAt);
    });
    // The gap between the entries and the stored bytes. The entries must fit, as Node::fits tells,
    // or this would wrap below zero.
    storeSize(page + freeBytesAt, storedAt - leafEntriesAt - index * packing.entrySize);
}

} // namespace

// Tells whether the entry comes after the one added before it, and whether it repeats that one's
// key. Equal keys must rise by record number; otherwise the first differing byte decides, compared
// as unsigned.
LeafOrder::Step LeafOrder::add(Position entry, std::size_t knownShared)
{
    const std::string_view before(m_before.data(), m_count == 0 ? 0 : m_format.length);
    const std::size_t shared = sharedLength(before, entry.key, std::min(knownShared, before.size()));
    const bool follows =
        m_count == 0 || (shared == m_format.length ? entry.record > m_record
                                                   : byteAt(entry.key.data(), shared) > byteAt(before.data(), shared));
    m_record = entry.record;
    ++m_count;
    // The bytes before `shared` are already the same in the kept key, so the rest is enough.
    std::copy(entry.key.begin() + static_cast<std::ptrdiff_t>(shared), entry.key.end(), m_before.data() + shared);
    return {follows, m_count > 1 && shared == m_format.length};
}

// The shift drops what precedes the entry: for an entry of 3 bytes it is 64 - 24 = 40. The size
// must be from 1 to 8, which LeafCursor checks before it loads.
PackedEntry Packing::load(const char *page, std::size_t index) const
{
    // Eight bytes that end with the entry always lie within the page.
    const std::uint64_t bits =
        loadLittle<std::uint64_t>(page + leafEntriesAt + (index + 1) * entrySize - 8) >> (64 - 8 * entrySize);
    return {static_cast<RecordNumber>(bits & maskOf(recordBits)), bits >> recordBits & maskOf(dupBits),
            bits >> (recordBits + dupBits) & maskOf(trailBits)};
}

void Packing::store(char *page, std::size_t index, PackedEntry entry) const
{
    const std::uint64_t bits =
        entry.record | std::uint64_t{entry.dup} << recordBits | std::uint64_t{entry.trail} << (recordBits + dupBits);
    // Copies the low bytes alone, so the neighbouring entries stay as they are. This relies on the
    // low byte coming first in memory.
    std::memcpy(page + leafEntriesAt + index * entrySize, &bits, entrySize);
}

// Packing::load goes by the bit counts and does not look at the masks stored in the page, so a
// disagreement between the two shows up here and not in reading.
bool Packing::matchesMasks(const char *page) const
{
    return loadLittle<std::uint32_t>(page + recordMaskAt) == static_cast<std::uint32_t>(maskOf(recordBits)) &&
           byteAt(page, dupMaskAt) == maskOf(dupBits) && byteAt(page, trailMaskAt) == maskOf(trailBits);
}

Node Node::decode(const char *page, KeyFormat format)
{
    Node node{isLeaf(page), (page[0] & rootAttribute) != 0, loadLittle<PageOffset>(page + leftAt),
              loadLittle<PageOffset>(page + rightAt)};
    // The count comes straight from the page and is not yet checked, so it is capped before memory
    // is reserved for it. One more leaves room for an added entry.
    node.entries.reserve(std::min(countOf(page), pageSize) + 1);
    if (node.leaf) {
        for (LeafCursor cursor(page, format); cursor.next();)
            node.entries.push_back({std::string(cursor.position().key), cursor.position().record});
    } else {
        const BranchView branch(page, format);
        for (std::size_t index = 0; index < branch.size(); ++index) {
            const Position position = branch.position(index);
            node.entries.push_back({std::string(position.key), position.record, branch.child(index)});
        }
    }
    return node;
}

bool Node::fits(KeyFormat format) const
{
    // Each branch entry takes its key and two numbers of four bytes: 18 bytes for a key of 10.
    if (!leaf)
        return branchEntriesAt + entries.size() * (format.length + 8) <= pageSize;
    // The packing depends on the largest record number, so a single large one can widen all the
    // entries of the leaf.
    std::size_t size = leafEntriesAt + entries.size() * packingFor(entries, format).entrySize;
    pack(entries, format, [&](PackedEntry, std::string_view stored) { size += stored.size(); });
    return size <= pageSize;
}

void Node::encode(char *page, KeyFormat format) const
{
    // Cleared first, so that no bytes of the page's former content remain in the gap.
    std::memset(page, 0, pageSize);
    page[0] = static_cast<char>((leaf ? leafAttribute : 0) | (root ? rootAttribute : 0));
    storeSize(page + countAt, entries.size());
    storeLittle(page + leftAt, left);
    storeLittle(page + rightAt, right);
    if (leaf)
        return encodeLeaf(entries, page, format);

    char *at = page + branchEntriesAt;
    for (const Entry &entry : entries) {
        // Each key must have the full length of the format, since the next entry begins right
        // after it.
        at = std::ranges::copy(entry.key, at).out;
        // The numbers within a branch have the high byte first, unlike the links to the
        // neighbouring pages above.
        storeBig32(at, entry.record);
        storeBig32(at + 4, entry.child);
        at += 8;
    }
}

BranchView::BranchView(const char *page, KeyFormat format)
    : m_page(page), m_keyLength(format.length), m_size(countOf(page))
{
    // indexFor starts from the last entry and so needs at least one; the second test keeps all
    // entries within the page.
    if (m_size == 0 || offsetOf(m_size) > pageSize)
        throw Damage{"หน้ากิ่งมีจำนวนรายการที่เป็นไปไม่ได้"};
}

// Finds the first entry that is not less than `wanted`. Among 10, 20, 30 and 40, 25 gives index 2.
// A position beyond all of them gives the last index, as that entry is not compared.
std::size_t BranchView::indexFor(Position wanted) const
{
    std::size_t low = 0;
    for (std::size_t high = m_size - 1; low < high;) {
        const std::size_t middle = (low + high) / 2;
        if (position(middle) < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

LeafCursor::LeafCursor(const char *page, KeyFormat format)
    : m_page(page),
      m_format(format),
      m_packing{byteAt(page, entrySizeAt), byteAt(page, recordBitsAt), byteAt(page, dupBitsAt),
                byteAt(page, trailBitsAt)},
      m_count(countOf(page)),
      m_storedAt(pageSize)
{
    const auto [size, recordBits, dupBits, trailBits] = m_packing;
    // Packing::load shifts by these numbers, so they must fit within an entry before the first one
    // is loaded. An empty leaf may carry any bit counts, as nothing is loaded from it.
    const bool soundPacking = size >= 1 && size <= 7 && recordBits + dupBits + trailBits <= 8 * size;
    if ((m_count != 0 && !soundPacking) || leafEntriesAt + m_count * size > pageSize)
        throw Damage{"ส่วนหัวของหน้าใบเป็นไปไม่ได้"};
}

// Moves to the next entry without building its key. The first entry has no key to share with, and
// the stored bytes must not reach down into the entries; both are checked before the position
// moves.
void LeafCursor::step()
{
    m_entry = m_packing.load(m_page, m_read);
    if (m_entry.dup + m_entry.trail > m_format.length || (m_read == 0 && m_entry.dup != 0) ||
        leafEntriesAt + m_count * m_packing.entrySize + storedLength() > m_storedAt)
        throw Damage{"หน้าใบมีรายการที่เป็นไปไม่ได้"};
    m_storedAt -= storedLength();
    ++m_read;
}

bool LeafCursor::next()
{
    if (m_read == m_count)
        return false;
    step();
    // The shared beginning is still in m_key from the key before, so keys can be read in order
    // alone, from the first one on.
    char *end = std::copy_n(m_page + m_storedAt, storedLength(), m_key.data() + m_entry.dup);
    std::fill_n(end, m_entry.trail, m_format.pad);
    return true;
}

// Gives true when the key became the last of the leaf, false when it went before another, and
// nothing when the page must be rebuilt; the page is then unchanged.
std::optional<bool> insertInPlace(char *page, KeyFormat format, Position added)
{
    LeafCursor cursor(page, format);
    const Packing packing = cursor.m_packing;
    // The page's packing is kept, so the new record number and any length up to the whole key must
    // fit in its bits. An empty leaf has no packing to rely on.
    if (cursor.m_count == 0 || added.record > maskOf(packing.recordBits) ||
        format.length > maskOf(std::min(packing.dupBits, packing.trailBits)))
        return std::nullopt;

    // Passes the entries before the new one, remembering what it shares with the last of them.
    const std::size_t trail = trailOf(added.key, format.pad);
    PackedEntry entry{added.record, 0, trail};
    std::optional<PackedEntry> follower;
    std::size_t index = 0;
    std::size_t top = pageSize;
    // `top` is the lowest stored byte of the entries already passed. The break skips its update,
    // so it does not take in the follower's bytes.
    for (std::size_t shared = 0; cursor.next(); ++index, top = cursor.m_storedAt) {
        const Position here = cursor.position();
        // Both keys agree with the key before for the smaller of the two lengths, so the
        // comparison can begin there.
        shared = sharedLength(added.key, here.key, std::min(shared, cursor.m_entry.dup));
        const std::size_t dup = dupOf(shared, format, trail, cursor.m_entry.trail);
        if (shared == format.length ? added.record < here.record
                                    : byteAt(added.key.data(), shared) < byteAt(here.key.data(), shared)) {
            // The follower now comes after the new key, so its shared length changes while its
            // trail does not.
            follower = {here.record, dup, cursor.m_entry.trail};
            break;
        }
        entry.dup = dup;
    }

    // The stored bytes of the new entry and of its follower take the place of the follower's old ones.
    const auto storedOf = [&](std::string_view key, PackedEntry packed) {
        return key.substr(packed.dup, format.length - packed.dup - packed.trail);
    };
    // If "ABCC" follows "AAAA" it stores "BCC". Adding "ABBB" between them stores "BBB" for the
    // new key and leaves "CC" for the follower, so the page needs two more stored bytes.
    const std::string_view stored = storedOf(added.key, entry);
    const std::string_view followerStored = follower ? storedOf(cursor.position().key, *follower) : "";
    // The bytes below this point belong to the entries after the follower. Without a follower
    // there are none, and the length comes out as 0.
    const std::size_t restEnd = cursor.m_storedAt;
    // next() would build later keys over the follower's key, whose bytes are still to be copied.
    while (cursor.m_read < cursor.m_count)
        cursor.step();
    const std::size_t restLength = restEnd - cursor.m_storedAt;
    const std::size_t entriesEnd = leafEntriesAt + (cursor.m_count + 1) * packing.entrySize;
    const std::size_t moved = stored.size() + followerStored.size() + restLength;
    // The last way out: from here on the page is changed. Entries and stored bytes may touch but
    // not overlap.
    if (entriesEnd + moved > top)
        return std::nullopt;

    // The later entries' bytes move first, before the new ones can be written over them. From the
    // low end the order is then theirs, the follower's and the new key's.
    std::memmove(page + top - moved, page + cursor.m_storedAt, restLength);
    std::ranges::copy(stored, std::ranges::copy(followerStored, page + top - moved + restLength).out);
    char *slot = page + leafEntriesAt + index * packing.entrySize;
    // Opens a slot by moving the later entries up by one; it must come before the stores, which
    // write over the old follower.
    std::memmove(slot + packing.entrySize, slot, (cursor.m_count - index) * packing.entrySize);
    packing.store(page, index, entry);
    if (follower)
        packing.store(page, index + 1, *follower);
    storeSize(page + countAt, cursor.m_count + 1);
    storeSize(page + freeBytesAt, top - moved - entriesEnd);
    return !follower;
}

} // namespace xbase::cdx
