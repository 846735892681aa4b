#include "engine/xbase/check.h"

#include "engine/xbase/database.h"
#include "engine/xbase/index.h"

#include <algorithm>
#include <unordered_set>

namespace xbase {
namespace {

using namespace cdx;

void require(bool condition, const char *fault)
{
    if (!condition)
        throw Damage{fault};
}

/// Encoding the entries again shows how many bytes of key the leaf ought to store.
void checkFreeBytes(const char *page, const Node &node, KeyFormat format)
{
    const auto storedBytes = [&](const char *leaf) {
        return loadLittle<std::uint16_t>(leaf + freeBytesAt) + node.entries.size() * byteAt(leaf, entrySizeAt);
    };
    require(node.fits(format), "a leaf is compressed beyond the rules");
    char again[pageSize];
    node.encode(again, format);
    require(storedBytes(page) == storedBytes(again), "a leaf miscounts its free bytes");
}

/// Goes down level by level and gives the entries of the leaves.
std::vector<Entry> checkedEntries(const Tree &tree, std::unordered_set<PageOffset> &used)
{
    std::vector<Entry> above = {{.child = tree.root()}};
    for (bool top = true;; top = false) {
        std::vector<Entry> level;
        const bool leaves = isLeaf(tree.page(above.front().child));
        for (std::size_t at = 0; at < above.size(); ++at) {
            require(used.insert(above[at].child).second, "a page is used twice");
            const char *page = tree.page(above[at].child);
            Node node = Node::decode(page, tree.format());
            require(node.root == top && node.leaf == leaves, "a node has the wrong attributes");
            require(node.left == (at == 0 ? noPage : above[at - 1].child) &&
                        node.right == (at + 1 == above.size() ? noPage : above[at + 1].child),
                    "siblings are wrongly linked");
            require(top || (!node.entries.empty() && node.entries.back().position() == above[at].position()),
                    "a branch does not repeat the last entry of its child");
            if (leaves)
                checkFreeBytes(page, node, tree.format());
            std::ranges::move(node.entries, std::back_inserter(level));
        }
        require(std::ranges::adjacent_find(level, std::greater_equal(), &Entry::position) == level.end(),
                "entries are out of order");
        if (leaves)
            return level;
        above = std::move(level);
    }
}

void checkAgainstRows(const Tag &tag, const std::vector<Entry> &entries, const Table &table)
{
    if (tag.isUnique() || tag.isCandidate())
        require(std::ranges::adjacent_find(entries, {}, &Entry::key) == entries.end(), "a key is repeated");
    std::size_t found = 0;
    std::string key;
    for (const Row &row : table.rowsWithDeleted()) {
        if (!tag.keyOf(row, key))
            continue;
        const bool present =
            std::ranges::binary_search(entries, Position{key, row.recordNumber()}, {}, &Entry::position);
        require(present || tag.isUnique(), "a row has no entry");
        found += present ? 1 : 0;
    }
    require(found == entries.size(), "an entry has no row");
}

void checkFreeList(Pager &pager, std::unordered_set<PageOffset> &used)
{
    const Tree anyTree(pager, 0, {});
    for (auto offset = loadLittle<PageOffset>(pager.page(0) + freeListAt); offset != 0 && offset != noPage;
         offset = loadLittle<PageOffset>(anyTree.page(offset)))
        require(used.insert(offset).second, "the free list holds a page in use");
}

} // namespace

std::vector<std::string> checkTable(const Table &table)
{
    std::vector<std::string> faults;
    const auto noting = [&](const std::string &part, auto check) {
        try {
            check();
        } catch (const Damage &damage) {
            faults.push_back(table.name() + ' ' + part + ": " + damage.reason);
        } catch (const Error &error) {
            faults.emplace_back(error.what());
        }
    };
    noting("index", [&] {
        std::unordered_set<PageOffset> used;
        for (const Tag &tag : table.m_index->tags()) {
            noting(tag.name(), [&] {
                require(tag.obstacle().empty(), tag.obstacle().c_str());
                checkAgainstRows(tag, checkedEntries(tag.tree(), used), table);
            });
        }
        if (table.m_files->index)
            checkFreeList(*table.m_files->index, used);
    });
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
