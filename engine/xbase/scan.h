// A pass over the live rows of a table in record order, read in large blocks.
#pragma once

#include "engine/xbase/row.h"

#include <iterator>
#include <vector>

namespace xbase {

class Pager;

/// For a range-based loop. A row, and every view taken from it, is valid only until the next step. The loop may
/// change the row that it is at; it does not see rows that are appended meanwhile.
class Scan {
public:
    class Iterator {
    public:
        explicit Iterator(Scan &scan) : m_scan(&scan) {}

        Row operator*() const { return {*m_scan->m_layout, m_scan->m_current, m_scan->m_number}; }
        void operator++() { m_scan->advance(); }
        bool operator==(std::default_sentinel_t) const { return m_scan->m_current == nullptr; }

    private:
        Scan *m_scan;
    };

    /// From the record after `skipped` to the record `last`.
    Scan(const Layout &layout, Pager &pager, RecordNumber last, bool withDeleted, RecordNumber skipped = 0);
    Scan(const Scan &) = delete;
    Scan &operator=(const Scan &) = delete;

    Iterator begin()
    {
        advance();
        return Iterator(*this);
    }
    std::default_sentinel_t end() const { return {}; }

private:
    void advance();

    const Layout *m_layout;
    Pager *m_pager;
    RecordNumber m_count;
    bool m_withDeleted;
    std::vector<char> m_block;
    std::size_t m_next = 0;
    const char *m_current = nullptr;
    RecordNumber m_number = 0;
};

} // namespace xbase
