// How many bytes of request bodies the server holds at once: in all, and for one account, so that a few unfinished
// bodies of one user cannot take the memory of everyone.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace server {

class BodyBudget {
public:
    BodyBudget(std::uint64_t total, std::uint64_t perAccount) : m_total(total), m_perAccount(perAccount) {}

    /// A body's place in the budget, given back when it is destroyed.
    class Share {
    public:
        Share(BodyBudget &budget, std::int64_t account, std::uint64_t bytes)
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

    private:
        BodyBudget *m_budget;
        std::int64_t m_account;
        std::uint64_t m_bytes;
    };

    /// None when the body does not fit now, beside those under way.
    std::optional<Share> take(std::int64_t account, std::uint64_t bytes);

private:
    void giveBack(std::int64_t account, std::uint64_t bytes);

    const std::uint64_t m_total;
    const std::uint64_t m_perAccount;
    std::mutex m_mutex;
    std::uint64_t m_taken = 0;
    std::map<std::int64_t, std::uint64_t> m_takenBy;
};

} // namespace server
