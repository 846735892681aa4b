/*
 * Searches and changes a tag's tree directly on the pager's pages. A change goes down with
 * descend(), which notes each branch passed, and comes back up that path: put() stores a node,
 * splits one that is too full or drops an emptied one, and each of these mends the parent in turn.
 * Throughout, a branch entry must equal the last entry of its child, and the nodes of a level stay
 * linked both ways. Nodes that are merely underfull are not merged.
 */
#include "engine/xbase/cdx/tree.h"

#include "engine/xbase/dbf_format.h"

#include <algorithm>

namespace xbase::cdx {
namespace {

/// Cuts a node until every piece fits. Where keys arrive in order, the left piece stays full.
void cut(Node node, KeyFormat format, bool grewAtEnd, std::vector<Node> &pieces)
{
    if (node.fits(format))
        return pieces.push_back(std::move(node));
    // Five entries become 3 and 2; after growth at the end only the last one moves, so 101 become
    // 100 and 1. A single entry has to fit, since halving cannot make it smaller.
    const auto middle = grewAtEnd ? node.entries.end() - 1 : node.entries.begin() + (std::ssize(node.entries) + 1) / 2;
    Node second{.leaf = node.leaf, .entries = {std::move_iterator(middle), std::move_iterator(node.entries.end())}};
    node.entries.erase(middle, node.entries.end());
    cut(std::move(node), format, false, pieces);
    cut(std::move(second), format, false, pieces);
}

} // namespace

Tree::Tree(Pager &pager, PageOffset header, KeyFormat format) : m_pager(&pager), m_header(header), m_format(format) {}

PageOffset Tree::root() const
{
    return loadLittle<PageOffset>(m_pager->page(m_header) + rootAt);
}

const char *Tree::page(PageOffset offset) const
{
    // The sum is made in 64 bits so that an offset near the top of its range cannot wrap round and
    // pass.
    if (offset % pageSize != 0 || offset < headerSize || std::uint64_t{offset} + pageSize > m_pager->size())
        throw Damage{"มีลิงก์ที่ชี้ออกนอกไฟล์"};
    return m_pager->page(offset);
}

PageOffset Tree::descend(Position wanted, Path &path) const
{
    path.reserve(8);
    // The limit on depth also ends a ring of branches, which would otherwise be followed forever.
    for (PageOffset offset = root(); path.size() < deepestTree;) {
        const char *bytes = page(offset);
        if (isLeaf(bytes))
            return offset;
        const BranchView branch(bytes, m_format);
        // For a position after every entry this is the last child, so a new greatest entry lands
        // in the rightmost leaf.
        path.push_back({offset, branch.indexFor(wanted)});
        offset = branch.child(path.back().index);
    }
    throw Damage{"หน้ากิ่งวนกลับเป็นวง"};
}

void Tree::walk(Position start, const std::function<bool(Position)> &visit) const
{
    Path path;
    PageOffset offset = descend(start, path);
    // A chain of leaves cannot be longer than the file has pages, so running out means that the
    // right links form a ring.
    for (std::uint64_t pagesLeft = m_pager->size() / pageSize; offset != noPage; --pagesLeft) {
        const char *bytes = page(offset);
        if (pagesLeft == 0 || !isLeaf(bytes))
            throw Damage{"หน้าใบเชื่อมโยงกันผิด"};
        for (LeafCursor cursor(bytes, m_format); cursor.next();) {
            if (cursor.position() >= start && !visit(cursor.position()))
                return;
        }
        offset = loadLittle<PageOffset>(bytes + rightAt);
    }
}

bool Tree::contains(Position position) const
{
    bool found = false;
    // The visitor stops at once: the first entry not before `position` is either the one sought or
    // proof that it is absent.
    walk(position, [&](Position first) {
        found = first == position;
        return false;
    });
    return found;
}

bool Tree::containsKey(std::string_view key) const
{
    bool found = false;
    // Record 0 comes before every real record, so the walk starts at the key's first entry.
    walk({key, 0}, [&](Position first) {
        found = first.key == key;
        return false;
    });
    return found;
}

std::vector<Entry> Tree::leafAt(double fraction) const
{
    PageOffset offset = root();
    for (std::size_t depth = 0; depth < deepestTree; ++depth) {
        if (isLeaf(page(offset)))
            return Node::decode(page(offset), m_format).entries;
        const BranchView branch(page(offset), m_format);
        // The same fraction is used at each level: among 11 children, 0 takes the first, 0.5 the
        // one at index 5 and 1 the last.
        offset = branch.child(static_cast<std::size_t>(fraction * static_cast<double>(branch.size() - 1)));
    }
    throw Damage{"หน้ากิ่งวนกลับเป็นวง"};
}

void Tree::insert(Position position)
{
    Path path;
    const PageOffset offset = descend(position, path);
    // The quick way leaves the shape of the tree alone, and the branches need mending only if the
    // leaf's last entry is now another.
    if (const auto becameLast = insertInPlace(m_pager->changePage(offset), m_format, position)) {
        if (*becameLast)
            announceLast(position, path);
        return;
    }
    Node node = Node::decode(page(offset), m_format);
    const auto place = std::ranges::find_if(node.entries, [&](const Entry &at) { return position < at.position(); });
    // True only at the very end of the tree, where appended keys would otherwise leave a trail of
    // half-empty leaves.
    const bool grewAtEnd = place == node.entries.end() && node.right == noPage;
    node.entries.insert(place, {std::string(position.key), position.record});
    put(offset, std::move(node), path, grewAtEnd);
}

bool Tree::remove(Position position)
{
    Path path;
    const PageOffset offset = descend(position, path);
    Node node = Node::decode(page(offset), m_format);
    if (std::erase_if(node.entries, [&](const Entry &entry) { return entry.position() == position; }) == 0)
        return false;
    put(offset, std::move(node), path);
    return true;
}

/// Stores a changed node, and mends the branches above it, which `path` holds.
void Tree::put(PageOffset offset, Node node, Path &path, bool grewAtEnd)
{
    // An empty path is what marks the root, so split() and drop() must pop their step before they
    // hand the parent to put().
    node.root = path.empty();
    if (node.entries.empty() && !node.root)
        return drop(offset, node, path);
    if (!node.fits(m_format))
        return split(offset, std::move(node), path, grewAtEnd);
    // A root branch that has lost its last child turns into an empty leaf, so the tree still has a
    // leaf to descend to.
    node.leaf = node.leaf || node.entries.empty();
    node.encode(m_pager->changePage(offset), m_format);
    if (!node.root)
        announceLast(node.entries.back().position(), path);
}

void Tree::split(PageOffset offset, Node node, Path &path, bool grewAtEnd)
{
    // The links are kept here because `node` is moved away below.
    const PageOffset outerRight = node.right;
    PageOffset left = node.left;
    node.root = false;
    std::vector<Node> pieces;
    cut(std::move(node), m_format, grewAtEnd, pieces);

    std::vector<Entry> announced;
    for (Node &piece : pieces) {
        piece.left = left;
        // The first piece stays at the old offset, so the left neighbour's link remains true; the
        // others get new pages.
        piece.right = &piece == &pieces.back() ? outerRight : allocate();
        piece.encode(m_pager->changePage(offset), m_format);
        announced.push_back({std::move(piece.entries.back().key), piece.entries.back().record, offset});
        left = offset;
        offset = piece.right;
    }
    // `left` is by now the page of the last piece, which the old right neighbour has to point back
    // to.
    setLink(outerRight, leftAt, left);

    if (path.empty()) {
        // The root itself was split, so the tree grows by one level. The path is empty, which
        // makes put() mark the new node as root.
        const PageOffset newRoot = allocate();
        storeLittle(m_pager->changePage(m_header) + rootAt, newRoot);
        return put(newRoot, {.leaf = false, .entries = std::move(announced)}, path);
    }
    const Step step = path.back();
    path.pop_back();
    Node parent = Node::decode(page(step.page), m_format);
    // The index was found on the way down. If the parent now has fewer entries, its page was
    // written over in between, and erasing there would run past the end.
    if (step.index >= parent.entries.size())
        throw Damage{"มีหน้าที่ถูกใช้ซ้ำ"};
    const auto place = parent.entries.erase(parent.entries.begin() + static_cast<std::ptrdiff_t>(step.index));
    // The one entry for the old node gives way to one for each piece, in order.
    parent.entries.insert(place, announced.begin(), announced.end());
    put(step.page, std::move(parent), path, grewAtEnd);
}

/// An emptied node leaves its siblings and its parent, and joins the free list.
void Tree::drop(PageOffset offset, const Node &node, Path &path)
{
    const Step step = path.back();
    path.pop_back();
    Node parent = Node::decode(page(step.page), m_format);
    parent.entries.erase(parent.entries.begin() + static_cast<std::ptrdiff_t>(step.index));

    setLink(node.left, rightAt, node.right);
    setLink(node.right, leftAt, node.left);
    char *freed = m_pager->changePage(offset);
    char *head = m_pager->changePage(0) + freeListAt;
    std::memset(freed, 0, pageSize);
    // The freed page's first bytes hold the next free page, and the list's head then names this
    // one.
    storeLittle(freed, loadLittle<PageOffset>(head));
    storeLittle(head, offset);
    // The parent may now be empty and be dropped too, or have a new last entry to announce further
    // up.
    put(step.page, std::move(parent), path);
}

/// A branch's entry repeats the last entry of its child.
void Tree::announceLast(Position last, const Path &path)
{
    // Goes from the lowest branch upwards. A change at index 2 of 5 ends there; one at index 4 is
    // also the branch's own last entry, so the level above must follow.
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        const BranchView branch(page(step->page), m_format);
        if (branch.position(step->index) == last)
            return;
        char *entry = m_pager->changePage(step->page) + branch.offsetOf(step->index);
        // Overwrites key and record but leaves the child offset behind them. The key must have the
        // format's full length.
        storeBig32(std::ranges::copy(last.key, entry).out, last.record);
        if (step->index + 1 != branch.size())
            return;
    }
}

void Tree::setLink(PageOffset of, std::size_t linkAt, PageOffset to)
{
    if (of == noPage)
        return;
    // Called only for its check, so that a bad link throws before a page is changed.
    page(of);
    storeLittle(m_pager->changePage(of) + linkAt, to);
}

PageOffset Tree::allocate()
{
    const auto head = loadLittle<PageOffset>(m_pager->page(0) + freeListAt);
    // Both 0 and noPage end the free list.
    if (head != 0 && head != noPage) {
        const auto next = loadLittle<PageOffset>(page(head));
        // A node begins with its attributes, which no page's offset resembles.
        if (next != noPage && next % pageSize != 0)
            throw Damage{"รายการหน้าว่างมีหน้าที่ยังใช้อยู่"};
        storeLittle(m_pager->changePage(0) + freeListAt, next);
        return head;
    }
    // Rounds up to a whole page: with pages of 512 bytes, a size of 1300 gives 1536. The limit is
    // tested before the file grows.
    const std::uint64_t end = (m_pager->size() + pageSize - 1) / pageSize * pageSize;
    if (end + pageSize >= dbf::largestFile)
        throw Damage{"ไฟล์ดัชนีใหญ่ถึง 2 GB แล้ว"};
    m_pager->changePage(end);
    return static_cast<PageOffset>(end);
}

} // namespace xbase::cdx
