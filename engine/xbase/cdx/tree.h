// The B+tree of one tag. It keeps nothing but the place of its header, so a roll-back of the pages is all it needs.
#pragma once

#include "engine/xbase/cdx/node.h"
#include "engine/xbase/pager.h"

#include <functional>

namespace xbase::cdx {

/// Every function throws Damage for pages that make no sense.
class Tree {
public:
    Tree(Pager &pager, PageOffset header, KeyFormat format);

    KeyFormat format() const { return m_format; }
    PageOffset root() const;
    const char *page(PageOffset offset) const;

    /// Visits the entries in order, from the first that is not before `start`, until `visit` gives false.
    void walk(Position start, const std::function<bool(Position)> &visit) const;
    bool contains(Position position) const;
    bool containsKey(std::string_view key) const;
    /// The entries of the leaf that lies about that far through the tree, from 0 to 1.
    std::vector<Entry> leafAt(double fraction) const;

    void insert(Position position);
    /// False if there is no such entry.
    bool remove(Position position);

private:
    /// A branch on the way down, and the entry that was followed.
    struct Step {
        PageOffset page;
        std::size_t index;
    };
    using Path = std::vector<Step>;

    PageOffset descend(Position wanted, Path &path) const;
    void put(PageOffset offset, Node node, Path &path, bool grewAtEnd = false);
    void split(PageOffset offset, Node node, Path &path, bool grewAtEnd);
    void drop(PageOffset offset, const Node &node, Path &path);
    void announceLast(Position last, const Path &path);
    void setLink(PageOffset of, std::size_t linkAt, PageOffset to);
    PageOffset allocate();

    Pager *m_pager;
    PageOffset m_header;
    KeyFormat m_format;
};

} // namespace xbase::cdx
