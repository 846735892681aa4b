#include "engine/xbase/check.h"

#include "engine/xbase/database.h"
#include "engine/xbase/index.h"

#include <algorithm>

namespace xbase {
namespace {

using namespace cdx;

void require(bool condition, const char *fault)
{
    if (!condition)
        throw Damage{fault};
}

/// The pages of an index file, read all at once.
class Pages {
public:
    explicit Pages(std::string bytes) : m_bytes(std::move(bytes)) {}

    const char *at(PageOffset offset) const
    {
        if (offset % pageSize != 0 || offset < headerSize || std::uint64_t{offset} + pageSize > m_bytes.size())
            throw Damage{"มีลิงก์ที่ชี้ออกนอกไฟล์"};
        return m_bytes.data() + offset;
    }

private:
    std::string m_bytes;
};

/// Two keys of 64-bit digests that agree differ so rarely that it never happens, and digests of all entries fit in a
/// cache where the entries' keys would not.
std::uint64_t digestOf(std::string_view key)
{
    return std::hash<std::string_view>()(key);
}

/// One tag: its entries by record, and what the rows have shown of them.
class Tally {
public:
    Tally(const Tag &tag, RecordNumber count)
        : m_tag(&tag),
          m_format(tag.tree().format()),
          m_digests(std::size_t{count} + 1),
          m_hasEntry(std::size_t{count} + 1),
          m_last(m_format.length, '\0')
    {
    }

    const Tag &tag() const { return *m_tag; }
    std::optional<std::string> fault;

    /// Goes down level by level, checking each node's place among its neighbours, and takes the entries of the leaves.
    void readTree(const Pages &pages, UsedPages &used)
    {
        std::vector<Entry> above = {{.child = m_tag->tree().root()}};
        for (bool top = true;; top = false) {
            std::vector<Entry> level;
            const bool atLeaves = isLeaf(pages.at(above.front().child));
            for (std::size_t at = 0; at < above.size(); ++at) {
                require(used.insert(above[at].child), "มีหน้าที่ถูกใช้ซ้ำ");
                const char *page = pages.at(above[at].child);
                require(((page[0] & rootAttribute) != 0) == top && isLeaf(page) == atLeaves, "หน้ามีคุณสมบัติผิด");
                require(loadLittle<PageOffset>(page + leftAt) == (at == 0 ? noPage : above[at - 1].child) &&
                            loadLittle<PageOffset>(page + rightAt) ==
                                (at + 1 == above.size() ? noPage : above[at + 1].child),
                        "หน้าข้างเคียงเชื่อมโยงกันผิด");
                std::optional<Position> last;
                if (atLeaves) {
                    if (readLeaf(page))
                        last = Position{m_last, m_lastRecord};
                } else {
                    Node node = Node::decode(page, m_format);
                    std::ranges::move(node.entries, std::back_inserter(level));
                    if (!node.entries.empty())
                        last = level.back().position();
                }
                require(top || (last && *last == above[at].position()), "หน้ากิ่งไม่ตรงกับรายการสุดท้ายของหน้าลูก");
            }
            if (atLeaves)
                return;
            require(std::ranges::adjacent_find(level, std::greater_equal(), &Entry::position) == level.end(),
                    "รายการในดัชนีเรียงลำดับผิด");
            above = std::move(level);
        }
    }

    void compare(const Row &row, std::string &key)
    {
        if (!m_tag->keyOf(row, key))
            return;
        const RecordNumber record = row.recordNumber();
        const bool present = m_hasEntry[record] && m_digests[record] == digestOf(key);
        if (!present && !m_tag->isUnique())
            fault = "มีระเบียนที่ไม่มีในดัชนี";
        m_found += present ? 1 : 0;
    }

    /// After every row.
    void finish()
    {
        if (!fault && m_found != m_entries)
            fault = "มีรายการในดัชนีที่ไม่มีระเบียน";
    }

private:
    /// False for a leaf without entries. Packing them again shows how many bytes of key the leaf ought to store.
    bool readLeaf(const char *page)
    {
        LeafMeasure measure(m_format);
        LeafCursor cursor(page, m_format);
        if (!cursor.next())
            return false;
        if (m_entries != 0) {
            const Position first = cursor.position();
            require(Position{m_last, m_lastRecord} < first, "รายการในดัชนีเรียงลำดับผิด");
            require(!repeatsNone() || first.key != m_last, "มีคีย์ซ้ำในดัชนีที่ห้ามซ้ำ");
        }
        Position entry;
        do {
            entry = cursor.position();
            const auto [follows, repeatsKey] = measure.add(entry, cursor.dup());
            require(follows, "รายการในดัชนีเรียงลำดับผิด");
            require(!(repeatsNone() && repeatsKey), "มีคีย์ซ้ำในดัชนีที่ห้ามซ้ำ");
            require(entry.record >= 1 && entry.record < m_hasEntry.size() && !m_hasEntry[entry.record],
                    "มีรายการในดัชนีที่ไม่มีระเบียน");
            m_hasEntry[entry.record] = true;
            m_digests[entry.record] = digestOf(entry.key);
            ++m_entries;
        } while (cursor.next());
        std::ranges::copy(entry.key, m_last.data());
        m_lastRecord = entry.record;

        const std::size_t entryBytes =
            loadLittle<std::uint16_t>(page + countAt) * std::size_t{byteAt(page, entrySizeAt)};
        require(measure.size() <= pageSize, "หน้าใบถูกอัดแน่นเกินกว่าที่รูปแบบยอมให้");
        require(pageSize - leafEntriesAt - measure.storedBytes() ==
                    loadLittle<std::uint16_t>(page + freeBytesAt) + entryBytes,
                "หน้าใบนับที่ว่างผิด");
        return true;
    }

    bool repeatsNone() const { return m_tag->isUnique() || m_tag->isCandidate(); }

    const Tag *m_tag;
    KeyFormat m_format;
    /// Of each record's entry, by which a key is compared.
    std::vector<std::uint64_t> m_digests;
    std::vector<bool> m_hasEntry;
    std::size_t m_entries = 0;
    std::size_t m_found = 0;
    /// The last entry so far.
    std::string m_last;
    RecordNumber m_lastRecord = 0;
};

void checkFreeList(Pager &pager, UsedPages &used)
{
    const Tree anyTree(pager, 0, {});
    for (auto offset = loadLittle<PageOffset>(pager.page(0) + freeListAt); offset != 0 && offset != noPage;
         offset = loadLittle<PageOffset>(anyTree.page(offset)))
        require(used.insert(offset), "รายการหน้าว่างมีหน้าที่ยังใช้อยู่");
}

} // namespace

bool UsedPages::insert(PageOffset offset)
{
    const std::size_t page = offset / pageSize;
    if (page >= m_used.size())
        m_used.resize(std::max(page + 1, 2 * m_used.size()));
    const bool wasUsed = m_used[page];
    m_used[page] = true;
    return !wasUsed;
}

std::vector<TagFault> checkTags(const Table &table, std::span<const Tag> tags, Pager &index, UsedPages &used)
{
    // One read of the whole file costs less than one for each page.
    std::string bytes(index.size(), '\0');
    if (index.hasChanges())
        index.read(0, bytes);
    else
        index.readBlock(0, bytes);
    const Pages pages(std::move(bytes));

    std::vector<Tally> tallies;
    for (const Tag &tag : tags) {
        Tally &tally = tallies.emplace_back(tag, table.recordCount());
        try {
            require(tag.obstacle().empty(), tag.obstacle().c_str());
            tally.readTree(pages, used);
        } catch (const Damage &damage) {
            tally.fault = damage.reason;
        }
    }

    // Every row in one pass, for all tags at once.
    std::string key;
    for (const Row &row : table.rowsWithDeleted()) {
        for (Tally &tally : tallies) {
            if (!tally.fault)
                tally.compare(row, key);
        }
    }

    std::vector<TagFault> faults;
    for (Tally &tally : tallies) {
        tally.finish();
        if (tally.fault)
            faults.push_back({tally.tag().name(), *tally.fault});
    }
    return faults;
}

std::vector<std::string> checkTable(const Table &table)
{
    std::vector<std::string> faults;
    try {
        std::vector<cdx::Tag> &tags = table.m_index->tags();
        if (Pager *index = table.m_files->index.get()) {
            UsedPages used;
            for (const TagFault &fault : checkTags(table, tags, *index, used))
                faults.push_back(table.name() + ' ' + fault.tag + ": " + fault.reason);
            checkFreeList(*index, used);
        }
    } catch (const Damage &damage) {
        faults.push_back(table.name() + " index: " + damage.reason);
    } catch (const Error &error) {
        faults.emplace_back(error.what());
    }
    return faults;
}

std::vector<std::string> checkFolder(const std::filesystem::path &folder)
{
    Database database(folder, Access::Read);
    std::vector<std::string> faults;
    for (const std::string &name : database.tableNames()) {
        try {
            std::ranges::move(checkTable(database.table(name)), std::back_inserter(faults));
        } catch (const Error &error) {
            faults.emplace_back(error.what());
        }
    }
    return faults;
}

} // namespace xbase
