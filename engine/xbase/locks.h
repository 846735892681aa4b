// FoxPro's byte-range locks, and the short wait for one that another program holds.
#pragma once

#include "engine/xbase/errors.h"
#include "engine/xbase/file.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace xbase {

/// The header byte and every record byte, in both of FoxPro's locking schemes.
inline constexpr ByteRange tableLock{0x40000000, 0x3FFFFFFF};
/// Shared while an index is read, exclusive while it is written.
inline constexpr ByteRange indexLock{0x7FFFFFFE, 1};

class RangeLock;

/// How long the engine waits before it tries again for a lock that it did not get.
inline constexpr std::chrono::milliseconds retryInterval{10};

/// The index locks that readers keep from one lookup to the next, while a ReadSession lives. At the end of a session
/// within another, such as a job of a batch, they are let go once they have been kept for a moment, and left free
/// for as long as the engine would wait to try again: a program that tries for one of them as often gets it.
class KeptReadLocks {
public:
    static constexpr std::chrono::milliseconds moment{100};

    bool keeping() const { return m_sessions > 0; }
    /// Counts the times that a read lock is taken while none is held. What a table read without a lock holds from
    /// before the last of them is out of date: meanwhile another program may have changed it. Those taken beside one
    /// that is kept count once, with the first: all of them are let go together.
    void noteTaken()
    {
        if (!keeping() || m_kept.empty())
            ++m_taken;
    }
    std::uint64_t taken() const { return m_taken; }
    void keep(std::unique_ptr<RangeLock> &lock)
    {
        if (m_kept.empty())
            m_since = std::chrono::steady_clock::now();
        m_kept.push_back(&lock);
    }
    void releaseAll() noexcept;

    void begin() { ++m_sessions; }
    void end() noexcept
    {
        if (--m_sessions == 0) {
            releaseAll();
        } else if (!m_kept.empty() && std::chrono::steady_clock::now() - m_since >= moment) {
            releaseAll();
            std::this_thread::sleep_for(retryInterval);
        }
    }

private:
    int m_sessions = 0;
    std::uint64_t m_taken = 0;
    std::vector<std::unique_ptr<RangeLock> *> m_kept;
    std::chrono::steady_clock::time_point m_since;
};

/// One allowance of time for all the locks of a run.
class LockWaiter {
public:
    /// Repeats `attempt` until its result is true, and throws LockError once the allowance is spent.
    template <typename Attempt>
    auto waitFor(const std::filesystem::path &path, Attempt attempt)
    {
        for (;;) {
            const auto start = std::chrono::steady_clock::now();
            if (auto result = attempt())
                return result;
            // So that a program which waits for one of them is not waited for in turn.
            m_keptReadLocks.releaseAll();
            if (m_left.count() <= 0)
                throw lockError(path);
            std::this_thread::sleep_for(retryInterval);
            m_left -= std::chrono::steady_clock::now() - start;
        }
    }

    KeptReadLocks &keptReadLocks() { return m_keptReadLocks; }

private:
    std::chrono::nanoseconds m_left = std::chrono::milliseconds(1500);
    KeptReadLocks m_keptReadLocks;
};

class RangeLock {
public:
    RangeLock(File &file, const std::filesystem::path &path, ByteRange range, LockKind kind, LockWaiter &waiter)
        : m_file(file), m_range(range)
    {
        waiter.waitFor(path, [&] { return file.tryLock(range, kind); });
    }
    ~RangeLock() { m_file.unlock(m_range); }
    RangeLock(const RangeLock &) = delete;
    RangeLock &operator=(const RangeLock &) = delete;

private:
    File &m_file;
    ByteRange m_range;
};

inline void KeptReadLocks::releaseAll() noexcept
{
    for (std::unique_ptr<RangeLock> *lock : m_kept)
        lock->reset();
    m_kept.clear();
}

} // namespace xbase
