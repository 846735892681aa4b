// How many bytes the requests under way hold at once, their bodies and their answers until these have been written:
// in all, and for one account, so that a few requests of one user cannot take the memory of everyone.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace server {

class MemoryBudget {
public:
    MemoryBudget(std::uint64_t total, std::uint64_t perAccount) : m_total(total), m_perAccount(perAccount) {}

    /// A request's place in the budget, given back when it is destroyed.
    class Share {
    public:
        Share(MemoryBudget &budget, std::int64_t account, std::uint64_t bytes)
            : m_budget(&budget), m_account(account), m_bytes(bytes)
        {
        }
        Share(Share &&other) noexcept
            : m_budget(std::exchange(other.m_budget, nullptr)), m_account(other.m_account), m_bytes(other.m_bytes)
        {
        }
        Share(const Share &) = delete;
        Share &operator=(const Share &) = delete;
        Share &operator=(Share &&) = delete;
        ~Share();

        /// Counts what the request holds now, such as its answer once its body is gone, even beyond the bounds: it is
        /// held already, and what comes after it waits for it.
        void resize(std::uint64_t bytes);

    private:
        MemoryBudget *m_budget;
        std::int64_t m_account;
        std::uint64_t m_bytes;
    };

    /// None when the request does not fit now, beside those under way. An account that holds nothing may take more
    /// than its own bound, within the one of all.
    std::optional<Share> take(std::int64_t account, std::uint64_t bytes);

private:
    void change(std::int64_t account, std::uint64_t from, std::uint64_t to);

    const std::uint64_t m_total;
    const std::uint64_t m_perAccount;
    std::mutex m_mutex;
    std::uint64_t m_taken = 0;
    std::map<std::int64_t, std::uint64_t> m_takenBy;
};

} // namespace server
