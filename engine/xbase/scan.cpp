/*
 * Steps through records in a buffer that is refilled with whole records past the page cache,
 * checking each row's mark before a deleted row is skipped.
 */
#include "engine/xbase/scan.h"

#include "engine/xbase/pager.h"

#include <algorithm>

namespace xbase {

Scan::Scan(const Layout &layout, Pager &pager, RecordNumber last, bool withDeleted, RecordNumber skipped)
    : m_layout(&layout), m_pager(&pager), m_count(last), m_withDeleted(withDeleted), m_number(skipped)
{
}

void Scan::advance()
{
    constexpr std::size_t blockSize = 128 * 1024;
    const std::size_t length = m_layout->recordLength();
    while (m_number < m_count) {
        // True at the first step too, when both are 0.
        if (m_next == m_block.size()) {
            // Rows of 200 bytes come 655 at a time; the last block holds what is left.
            m_block.resize(std::min<std::size_t>(blockSize / length, m_count - m_number) * length);
            m_pager->readBlock(m_layout->offsetOf(m_number + 1), m_block);
            m_next = 0;
        }
        m_current = &m_block[m_next];
        m_next += length;
        ++m_number;
        Row(*m_layout, m_current, m_number).requireMark();
        if (m_withDeleted || *m_current != '*')
            return;
    }
    m_current = nullptr;
}

} // namespace xbase
