/*
 * Keeps a table's index file in step with its rows and searches it. The tags are loaded once, on
 * first need, and a tag is compared with the table before seek relies on it: by samples in verify,
 * or as a whole in requireSound. For a stored row, requireRoomFor must come before apply, as it
 * refuses duplicates while the trees are still unchanged; stamp then counts the change in the
 * file's header. Damage found in the trees is turned into an IndexError that names the tag.
 */
#include "engine/xbase/index.h"

#include "common/tis620.h"
#include "engine/xbase/check.h"

namespace xbase {
namespace {

using cdx::Tag;

/// The places at which a tag and its table are compared before the tag is trusted.
constexpr double samplePlaces[] = {0, 0.25, 0.5, 0.75, 1};

const char *const advice = " กรุณาจัดเรียงข้อมูล (Reindex) ใน Express แล้วลองใหม่";

/// Express opens its tags by name, and finds a name by the order of the list.
void requireTagName(std::string_view key, std::string_view previous)
{
    // The name ends at the first space or NUL, and only such padding may follow it. "CUST" padded
    // with NULs passes; "CU ST" is refused for the S after the space.
    const std::string_view name = key.substr(0, key.find_first_of(std::string_view(" \0", 2)));
    if (!isName(name) || key.find_first_not_of(std::string_view(" \0", 2), name.size()) != std::string_view::npos)
        throw cdx::Damage{"มีชื่อดัชนีที่ไม่ถูกต้อง"};
    if (!previous.empty() && key <= previous)
        throw cdx::Damage{key == previous ? "มีชื่อดัชนีซ้ำ" : "รายชื่อดัชนีไม่เรียงตามลำดับ"};
}

} // namespace

Index::Index(const Table &table, TableFiles &files) : m_table(table), m_files(files) {}

IndexError Index::error(const std::string &tag, const std::string &reason) const
{
    // A fault in the list of tags is of no one tag: the file that holds the list is named instead.
    const std::string what = tag.empty() ? "รายชื่อดัชนีในไฟล์ " + m_table.name() + ".CDX" : "ดัชนี " + tag;
    return IndexError(what + " ของตาราง " + m_table.name() + " " + reason);
}

// Runs the work and rethrows cdx::Damage as an IndexError for this tag, or for the list of tags if
// the name is empty. Other exceptions, such as ValueError, pass through unchanged.
template <typename Work>
void Index::naming(const std::string &tag, Work work) const
{
    try {
        work();
    } catch (const cdx::Damage &damage) {
        throw error(tag, std::string("เสียหาย (") + damage.reason + ")" + advice);
    }
}

// Null does not mean failure: a lock is already held, or the new one was stored in m_keptReadLock
// to outlive this call. A lock that is returned must be held by the caller for as long as it
// reads.
std::unique_ptr<RangeLock> Index::lockForReading()
{
    Pager &pager = *m_files.index;
    pager.trim();
    if (m_files.lock || m_keptReadLock)
        return nullptr;
    auto lock = std::make_unique<RangeLock>(pager.file(), pager.path(), indexLock, LockKind::Shared, *m_files.waiter);
    // Not every program counts its changes in the header: nothing read under the last lock is trusted, the table's
    // rows neither.
    pager.reload();
    KeptReadLocks &kept = m_files.waiter->keptReadLocks();
    kept.noteTaken();
    if (!kept.keeping())
        return lock;
    m_keptReadLock = std::move(lock);
    kept.keep(m_keptReadLock);
    return nullptr;
}

std::vector<Tag> &Index::tags()
{
    if (m_tags)
        return *m_tags;
    if (!m_files.index && m_table.layout().hasStructuralIndex())
        throw IndexError("ไม่พบไฟล์ดัชนี " + m_table.name() + ".CDX ของตาราง " + m_table.name() + advice);
    // Filled as a local, so that a throw leaves m_tags empty and the next call starts over. Once
    // stored, the vector must not grow or be replaced, because m_verified holds the addresses of
    // its elements.
    std::vector<Tag> tags;
    if (m_files.index) {
        const auto lock = lockForReading();
        Pager &pager = *m_files.index;
        naming({}, [&] {
            // The tree at page 0 is the list of tags. Its keys are tag names, and its record
            // numbers are the offsets of the tags' own headers.
            if (loadLittle<std::uint16_t>(pager.page(0) + cdx::keyLengthAt) != cdx::tagNameLength)
                throw cdx::Damage{"ไม่มีรายชื่อดัชนี"};
            std::set<cdx::PageOffset> headers;
            std::string previous;
            cdx::Tree(pager, 0, {cdx::tagNameLength, ' '}).walk({}, [&](cdx::Position entry) {
                if (!headers.insert(entry.record).second)
                    throw cdx::Damage{"มีดัชนีที่อยู่ในรายชื่อซ้ำ"};
                requireTagName(entry.key, previous);
                previous = entry.key;
                std::string name = common::tis620ToUtf8(withoutPadding(untilNul(entry.key)));
                naming(name, [&] { tags.emplace_back(name, pager, entry.record, m_table.layout()); });
                return true;
            });
        });
    }
    return m_tags.emplace(std::move(tags));
}

void Index::verify(const Tag &tag)
{
    if (m_verified.contains(&tag))
        return;
    if (!tag.obstacle().empty())
        throw error(tag.name(), tag.obstacle());

    const RecordNumber count = m_table.recordCount();
    std::string key;
    const auto matchesItsRow = [&](const cdx::Entry &entry) {
        return entry.record >= 1 && entry.record <= count && tag.keyOf(m_table.read(entry.record), key) &&
               key == entry.key;
    };
    // A row is excused if the tag gives it no key. A unique tag is excused altogether, since it
    // may hold another row's entry for the same key.
    const auto hasItsEntry = [&](RecordNumber number) {
        return tag.isUnique() || !tag.keyOf(m_table.read(number), key) || tag.tree().contains({key, number});
    };
    naming(tag.name(), [&] {
        for (const double place : samplePlaces) {
            const std::vector<cdx::Entry> leaf = tag.tree().leafAt(place);
            // Tests the first and last entry of a leaf against their rows, and one row against the
            // tree. With 101 rows, the rows tried are 1, 26, 51, 76 and 101. In an empty table no
            // entry can match, so a leaf that has any fails.
            if ((!leaf.empty() && !(matchesItsRow(leaf.front()) && matchesItsRow(leaf.back()))) ||
                (count != 0 && !hasItsEntry(1 + static_cast<RecordNumber>(place * (count - 1)))))
                throw error(tag.name(), std::string("ไม่ตรงกับข้อมูลในตาราง") + advice);
        }
    });
    m_verified.insert(&tag);
}

// Checks the whole index, once for the life of this object. It also marks the tags as verified, so
// that seek need not sample them again.
void Index::requireSound()
{
    if (m_wholeChecked)
        return;
    for (const Tag &tag : tags()) {
        if (!tag.obstacle().empty())
            throw error(tag.name(), tag.obstacle());
    }
    if (m_files.index) {
        for (const TagFault &fault : checkIndex(m_table, tags(), *m_files.index))
            throw error(fault.tag, "ไม่ถูกต้อง (" + fault.reason + ")" + advice);
    }
    m_wholeChecked = true;
    for (const Tag &tag : tags())
        m_verified.insert(&tag);
}

void Index::requireRoomFor(const Row *before, const Row &after)
{
    for (const Tag &tag : tags()) {
        tag.requireExactKey(after);
        // A row that keeps its key is skipped, since its own entry would look like a duplicate:
        // changing only the address of customer A001 must not be refused because A001 is in the
        // tree.
        if (!tag.isCandidate() || !tag.keyOf(after, m_newKey) ||
            (before && tag.keyOf(*before, m_oldKey) && m_oldKey == m_newKey))
            continue;
        naming(tag.name(), [&] {
            if (tag.tree().containsKey(m_newKey))
                throw ValueError("ข้อมูลซ้ำกับที่มีอยู่ในตาราง " + m_table.name() + " (ดัชนี " + tag.name() + ")");
        });
    }
}

// Moves the row's entry in the tags whose key changed. If row 7 goes from "A" to "B", {"A", 7} is
// removed and {"B", 7} inserted. Tags are changed one after another and nothing is undone here, so
// a throw leaves the earlier ones changed.
void Index::apply(const Row *before, const Row &after)
{
    if (m_files.index)
        m_files.index->trim();
    const RecordNumber number = after.recordNumber();
    for (Tag &tag : tags()) {
        const bool had = before && tag.keyOf(*before, m_oldKey);
        const bool has = tag.keyOf(after, m_newKey);
        if (had && has && m_oldKey == m_newKey)
            continue;
        naming(tag.name(), [&] {
            // A unique tag may lack the row's entry because another row holds the key. In other
            // tags a missing entry means damage.
            if (had && !tag.tree().remove({m_oldKey, number}) && !tag.isUnique())
                throw cdx::Damage{"มีระเบียนที่ไม่มีในดัชนี"};
            if (has && !(tag.isUnique() && tag.tree().containsKey(m_newKey)))
                tag.tree().insert({m_newKey, number});
        });
    }
}

void Index::seek(const Tag &tag, std::string_view prefix, const std::function<void(RecordNumber)> &visit)
{
    const auto lock = lockForReading();
    verify(tag);
    // A tree key is never longer than the format's length, so a longer prefix would match nothing.
    prefix = prefix.substr(0, tag.tree().format().length);
    naming(tag.name(), [&] {
        // Record 0 sorts before any real record, so the walk starts at the first entry with the
        // prefix. Matching keys lie together: for "AB" it visits "AB1" and "AB2" and stops at
        // "AC1".
        tag.tree().walk({prefix, 0}, [&](cdx::Position entry) {
            const bool within = entry.key.starts_with(prefix);
            if (within)
                visit(entry.record);
            return within;
        });
    });
}

// A null row stands for an entry that leads to no record, and always throws. The prefix is cut as
// in seek, so that both judge by the same characters.
void Index::requireEntryOf(const Tag &tag, std::string_view prefix, const Row *row)
{
    if (!row || !tag.keyOf(*row, m_oldKey) || !m_oldKey.starts_with(prefix.substr(0, tag.tree().format().length)))
        throw error(tag.name(), std::string("ไม่ตรงกับข้อมูลในตาราง") + advice);
}

void Index::stamp()
{
    if (!m_files.index || !m_files.index->hasChanges())
        return;
    // Changing page 0 is itself a change to the file, hence the test for earlier changes above:
    // without it, a call with nothing to count would still alter the header.
    char *counter = m_files.index->changePage(0) + cdx::counterAt;
    storeBig32(counter, loadBig32(counter) + 1);
}

} // namespace xbase
