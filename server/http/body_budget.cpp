/*
 * Grants shares of a byte budget under a mutex, within a total and a limit per account, and takes
 * each back when its Share is destroyed.
 */
#include "server/http/body_budget.h"

namespace server {

BodyBudget::Share::~Share()
{
    if (m_budget)
        m_budget->giveBack(m_account, m_bytes);
}

std::optional<BodyBudget::Share> BodyBudget::take(std::int64_t account, std::uint64_t bytes)
{
    const std::scoped_lock lock(m_mutex);
    std::uint64_t &ofAccount = m_takenBy[account];
    // Subtracting from the limits, rather than adding to the sums, cannot wrap around, because
    // neither sum ever exceeds its limit.
    if (bytes > m_total - m_taken || bytes > m_perAccount - ofAccount) {
        if (ofAccount == 0)
            m_takenBy.erase(account);
        return std::nullopt;
    }
    m_taken += bytes;
    ofAccount += bytes;
    return Share(*this, account, bytes);
}

void BodyBudget::giveBack(std::int64_t account, std::uint64_t bytes)
{
    const std::scoped_lock lock(m_mutex);
    m_taken -= bytes;
    if ((m_takenBy[account] -= bytes) == 0)
        m_takenBy.erase(account);
}

} // namespace server
