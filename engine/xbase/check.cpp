#include "engine/xbase/check.h"

#include "engine/xbase/database.h"
#include "engine/xbase/index.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace xbase {
namespace {

using namespace cdx;

/// The pages of an index file that are in use, by offset.
class UsedPages {
public:
    /// False if it was there already.
    bool insert(PageOffset offset)
    {
        const std::size_t page = offset / pageSize;
        if (page >= m_used.size())
            m_used.resize(std::max(page + 1, 2 * m_used.size()));
        const bool wasUsed = m_used[page];
        m_used[page] = true;
        return !wasUsed;
    }

private:
    std::vector<bool> m_used;
};

void require(bool condition, const char *fault)
{
    if (!condition)
        throw Damage{fault};
}

/// The pages of an index file, read in blocks that the threads of a check share. A company's index files are read
/// once; a larger file costs no more memory.
class Pages {
public:
    struct Block {
        std::uint64_t number;
        std::string bytes;
    };
    /// The block that a reader last took, which stays while it holds it.
    using Held = std::shared_ptr<const Block>;

    explicit Pages(Pager &pager) : m_pager(&pager), m_size(pager.size()) {}

    void read(PageOffset offset, std::span<char, pageSize> into, Held &held)
    {
        if (offset % pageSize != 0 || offset < headerSize || std::uint64_t{offset} + pageSize > m_size)
            throw Damage{"มีลิงก์ที่ชี้ออกนอกไฟล์"};
        const std::uint64_t number = offset / blockSize;
        if (!held || held->number != number)
            held = block(number);
        std::memcpy(into.data(), held->bytes.data() + (offset - number * blockSize), pageSize);
    }

private:
    static constexpr std::uint64_t blockSize = 64 * 1024;
    static constexpr std::size_t blocksKept = 1024;

    Held block(std::uint64_t number)
    {
        const std::scoped_lock lock(m_mutex);
        if (const auto found = m_blocks.find(number); found != m_blocks.end())
            return found->second;
        auto block =
            std::make_shared<Block>(Block{number, std::string(std::min(blockSize, m_size - number * blockSize), '\0')});
        m_pager->readBlock(number * blockSize, block->bytes);
        if (m_blocks.size() == blocksKept) {
            m_blocks.erase(m_order.front());
            m_order.pop_front();
        }
        m_order.push_back(number);
        return m_blocks[number] = std::move(block);
    }

    Pager *m_pager;
    std::uint64_t m_size;
    std::mutex m_mutex;
    std::unordered_map<std::uint64_t, Held> m_blocks;
    /// Oldest first.
    std::deque<std::uint64_t> m_order;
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
          m_root(tag.tree().root()),
          m_digests(std::size_t{count} + 1),
          m_hasEntry(std::size_t{count} + 1),
          m_last(m_format.length, '\0')
    {
    }

    const Tag &tag() const { return *m_tag; }
    /// Those of the tag's pages that were read.
    const std::vector<PageOffset> &pagesRead() const { return m_pagesRead; }
    std::optional<std::string> fault;

    /// It reads only the pages, so that the tags of a table can be read at the same time.
    void read(Pages &pages)
    {
        try {
            require(m_tag->obstacle().empty(), m_tag->obstacle().c_str());
            readTree(pages);
        } catch (const Damage &damage) {
            fault = damage.reason;
        }
    }

    /// Whether the row has its entry, or the tag leaves it out. It only reads, and may run on several threads at once.
    bool holds(const Row &row, std::string &key, std::size_t &found) const
    {
        if (!m_tag->keyOf(row, key))
            return true;
        const RecordNumber record = row.recordNumber();
        const bool present = m_hasEntry[record] && m_digests[record] == digestOf(key);
        found += present ? 1 : 0;
        return present || m_tag->isUnique();
    }

    /// After every row, with the number of rows that had their entry.
    void finish(std::size_t found, bool rowWithoutEntry)
    {
        if (!fault && rowWithoutEntry)
            fault = "มีระเบียนที่ไม่มีในดัชนี";
        if (!fault && found != m_entries)
            fault = "มีรายการในดัชนีที่ไม่มีระเบียน";
    }

private:
    /// One level of the tree, as far as the walk has come.
    struct Level {
        bool leaves = false;
        PageOffset last = noPage;
        /// The right link of the last page, which must name the next page of the level.
        PageOffset lastRight = noPage;
        /// The last entry of a level of branches.
        std::optional<Entry> lastEntry;
    };

    /// Walks down from the root and left to right, holding one page of each level, and takes the entries of the leaves.
    void readTree(Pages &pages)
    {
        UsedPages used;
        std::vector<Level> levels;
        Pages::Held held;
        visit({pages, held, used, levels}, m_root, 0);
        for (const Level &level : levels)
            require(level.lastRight == noPage, "หน้าข้างเคียงเชื่อมโยงกันผิด");
    }

    struct Walk {
        Pages &pages;
        Pages::Held &held;
        UsedPages &used;
        std::vector<Level> &levels;
    };

    /// Checks the node's place among its neighbours and goes down into its children. Gives its last entry, if any.
    std::optional<Entry> visit(const Walk &walk, PageOffset offset, std::size_t depth)
    {
        require(depth < deepestTree, "หน้ากิ่งวนกลับเป็นวง");
        require(walk.used.insert(offset), "มีหน้าที่ถูกใช้ซ้ำ");
        m_pagesRead.push_back(offset);
        std::array<char, pageSize> page;
        walk.pages.read(offset, page, walk.held);
        if (walk.levels.size() == depth)
            walk.levels.push_back({.leaves = isLeaf(page.data())});
        {
            Level &level = walk.levels[depth];
            require(((page[0] & rootAttribute) != 0) == (depth == 0) && isLeaf(page.data()) == level.leaves,
                    "หน้ามีคุณสมบัติผิด");
            require(loadLittle<PageOffset>(page.data() + leftAt) == level.last &&
                        (level.last == noPage || level.lastRight == offset),
                    "หน้าข้างเคียงเชื่อมโยงกันผิด");
            level.last = offset;
            level.lastRight = loadLittle<PageOffset>(page.data() + rightAt);
        }
        if (walk.levels[depth].leaves)
            return readLeaf(page.data()) ? std::optional(Entry{m_last, m_lastRecord}) : std::nullopt;

        const BranchView branch(page.data(), m_format);
        for (std::size_t index = 0; index < branch.size(); ++index) {
            const Position entry = branch.position(index);
            std::optional<Entry> &before = walk.levels[depth].lastEntry;
            require(!before || before->position() < entry, "รายการในดัชนีเรียงลำดับผิด");
            before = Entry{std::string(entry.key), entry.record};
            const std::optional<Entry> last = visit(walk, branch.child(index), depth + 1);
            require(last && last->position() == entry, "หน้ากิ่งไม่ตรงกับรายการสุดท้ายของหน้าลูก");
        }
        return walk.levels[depth].lastEntry;
    }

    /// False for a leaf without entries. It judges what the leaf holds and that its bytes add up, never whether the
    /// keys are packed as we would pack them: another program may share more of a key with the one before.
    bool readLeaf(const char *page)
    {
        LeafOrder order(m_format);
        LeafCursor cursor(page, m_format);
        require(loadLittle<std::uint16_t>(page + countAt) == 0 || cursor.packing().matchesMasks(page),
                "ส่วนหัวของหน้าใบเป็นไปไม่ได้");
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
            const auto [follows, repeatsKey] = order.add(entry, cursor.dup());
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
        require(cursor.unusedBytes() == loadLittle<std::uint16_t>(page + freeBytesAt), "หน้าใบนับที่ว่างผิด");
        return true;
    }

    bool repeatsNone() const { return m_tag->isUnique() || m_tag->isCandidate(); }

    const Tag *m_tag;
    KeyFormat m_format;
    PageOffset m_root;
    std::vector<PageOffset> m_pagesRead;
    /// Of each record's entry, by which a key is compared.
    std::vector<std::uint64_t> m_digests;
    std::vector<bool> m_hasEntry;
    std::size_t m_entries = 0;
    /// The last entry so far.
    std::string m_last;
    RecordNumber m_lastRecord = 0;
};

void checkFreeList(Pager &pager, Pages &pages, UsedPages &used)
{
    Pages::Held held;
    std::array<char, pageSize> page;
    for (auto offset = loadLittle<PageOffset>(pager.page(0) + freeListAt); offset != 0 && offset != noPage;
         offset = loadLittle<PageOffset>(page.data())) {
        require(used.insert(offset), "รายการหน้าว่างมีหน้าที่ยังใช้อยู่");
        pages.read(offset, page, held);
    }
}

/// The pages of the tags join `used`, where none of them may be yet.
std::vector<TagFault> checkTags(const Table &table, std::span<const Tag> tags, Pages &pages, UsedPages &used)
{

    std::list<Tally> tallies;
    for (const Tag &tag : tags)
        tallies.emplace_back(tag, table.recordCount());
    // A large company has millions of entries, which several threads take apart sooner. Each thread only reads.
    constexpr RecordNumber rowsForAThread = 2'000;
    const RecordNumber count = table.recordCount();
    const auto policy = count < rowsForAThread ? std::launch::deferred : std::launch::async;
    {
        std::vector<std::future<void>> work;
        for (Tally &tally : tallies)
            work.push_back(std::async(policy, [&] { tally.read(pages); }));
        for (std::future<void> &done : work)
            done.get();
    }
    std::vector<Tally *> sound;
    for (Tally &tally : tallies) {
        if (!tally.fault)
            sound.push_back(&tally);
    }

    // Every row once, in stretches of the table side by side.
    struct Stretch {
        std::vector<std::size_t> found;
        std::vector<bool> rowWithoutEntry;
    };
    const RecordNumber threads = std::clamp<RecordNumber>(
        std::min<RecordNumber>(std::thread::hardware_concurrency(), count / rowsForAThread), 1, 8);
    const RecordNumber length = count / threads + 1;
    std::vector<Stretch> stretches(threads, {std::vector<std::size_t>(sound.size()), std::vector<bool>(sound.size())});
    {
        std::vector<std::future<void>> work;
        for (RecordNumber at = 0; at < threads; ++at) {
            work.push_back(std::async(policy, [&, at] {
                Stretch &stretch = stretches[at];
                std::string key;
                for (const Row &row : table.rowsWithDeleted(at * length, (at + 1) * length)) {
                    for (std::size_t index = 0; index < sound.size(); ++index) {
                        if (!stretch.rowWithoutEntry[index] && !sound[index]->holds(row, key, stretch.found[index]))
                            stretch.rowWithoutEntry[index] = true;
                    }
                }
            }));
        }
        for (std::future<void> &done : work)
            done.get();
    }
    for (std::size_t index = 0; index < sound.size(); ++index) {
        std::size_t found = 0;
        bool rowWithoutEntry = false;
        for (const Stretch &stretch : stretches) {
            found += stretch.found[index];
            rowWithoutEntry = rowWithoutEntry || stretch.rowWithoutEntry[index];
        }
        sound[index]->finish(found, rowWithoutEntry);
    }

    std::vector<TagFault> faults;
    for (Tally &tally : tallies) {
        for (const PageOffset page : tally.pagesRead()) {
            if (!used.insert(page) && !tally.fault)
                tally.fault = "มีหน้าที่ถูกใช้ซ้ำ";
        }
        if (tally.fault)
            faults.push_back({tally.tag().name(), *tally.fault});
    }
    return faults;
}

} // namespace

std::vector<TagFault> checkIndex(const Table &table, std::span<const Tag> tags, Pager &index)
{
    UsedPages used;
    Pages pages(index);
    std::vector<TagFault> faults = checkTags(table, tags, pages, used);
    try {
        checkFreeList(index, pages, used);
    } catch (const Damage &damage) {
        faults.push_back({{}, damage.reason});
    }
    return faults;
}

std::vector<std::string> checkTable(const Table &table)
{
    std::vector<std::string> faults;
    try {
        std::vector<cdx::Tag> &tags = table.m_index->tags();
        if (Pager *index = table.m_files->index.get()) {
            for (const TagFault &fault : checkIndex(table, tags, *index))
                faults.push_back(table.name() + ' ' + (fault.tag.empty() ? "index" : fault.tag) + ": " + fault.reason);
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
