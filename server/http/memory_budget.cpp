/*
 * Keeps two sums under one mutex, the bytes taken in all and those of each account. take checks
 * both bounds and hands out a Share, which later corrects or returns its bytes through change. A
 * Share points back at its budget, so the budget must outlive it.
 */
#include "server/http/memory_budget.h"

namespace server {

MemoryBudget::Share::~Share()
{
    // A Share that was moved from has no budget, so its bytes go back only once.
    if (m_budget)
        m_budget->change(m_account, m_bytes, 0);
}

void MemoryBudget::Share::resize(std::uint64_t bytes)
{
    if (m_budget)
        m_budget->change(m_account, std::exchange(m_bytes, bytes), bytes);
}

std::optional<MemoryBudget::Share> MemoryBudget::take(std::int64_t account, std::uint64_t bytes)
{
    const std::scoped_lock lock(m_mutex);
    const auto found = m_takenBy.find(account);
    const std::uint64_t ofAccount = found == m_takenBy.end() ? 0 : found->second;
    // resize may push the sums past their bounds, and the unsigned subtraction would then wrap to
    // a huge remainder; hence each sum is compared first.
    if (m_taken > m_total || bytes > m_total - m_taken ||
        (ofAccount > 0 && (ofAccount > m_perAccount || bytes > m_perAccount - ofAccount)))
        return std::nullopt;
    m_taken += bytes;
    if (bytes > 0)
        m_takenBy[account] += bytes;
    return Share(*this, account, bytes);
}

void MemoryBudget::change(std::int64_t account, std::uint64_t from, std::uint64_t to)
{
    const std::scoped_lock lock(m_mutex);
    m_taken = m_taken - from + to;
    std::uint64_t &ofAccount = m_takenBy[account];
    ofAccount = ofAccount - from + to;
    // Dropping accounts at zero keeps the map to those that hold something.
    if (ofAccount == 0)
        m_takenBy.erase(account);
}

} // namespace server
