// One tag of a compound index: which rows it holds, and under what key.
#pragma once

#include "engine/xbase/cdx/expression.h"
#include "engine/xbase/cdx/tree.h"

namespace xbase::cdx {

class Tag {
public:
    /// Throws Damage for a header that makes no sense.
    Tag(std::string name, Pager &pager, PageOffset header, const Layout &layout);

    const std::string &name() const { return m_name; }
    /// Why we cannot keep this tag true; empty if we can. Only then may the functions below be used.
    const std::string &obstacle() const { return m_obstacle; }

    /// Holds only the first row of each key.
    bool isUnique() const { return m_options & uniqueOption; }
    /// Refuses a second row of a key.
    bool isCandidate() const { return m_options & candidateOption; }
    /// The fields that the key begins with, whole and unchanged; none unless the tag holds every live row.
    const std::vector<Field> &seekFields() const { return m_seekFields; }

    /// False for a row that the filter leaves out.
    bool keyOf(const Row &row, std::string &key) const;
    /// Throws ValueError for a row that it holds whose key would lose decimals. The keys of the rows that FoxPro wrote
    /// are made as FoxPro makes them; ours are never cut.
    void requireExactKey(const Row &row) const;

    Tree &tree() { return m_tree; }
    const Tree &tree() const { return m_tree; }

private:
    std::string understand(const char *header, std::string_view sources, const Layout &layout);
    void appendValue(const Row &row, std::string &key) const;
    bool isNullable() const { return m_options & nullableOption; }

    std::string m_name;
    Tree m_tree;
    std::uint8_t m_options = 0;
    std::string m_obstacle;
    Expression m_key;
    std::optional<Expression> m_filter;
    std::vector<Field> m_nullableFields;
    std::vector<Field> m_seekFields;
};

} // namespace xbase::cdx
