// FoxPro's byte-range locks, and the short wait for one that another program holds.
#pragma once

#include "engine/xbase/errors.h"
#include "engine/xbase/file.h"

#include <chrono>
#include <thread>

namespace xbase {

/// The header byte and every record byte, in both of FoxPro's locking schemes.
inline constexpr ByteRange tableLock{0x40000000, 0x3FFFFFFF};
/// Shared while an index is read, exclusive while it is written.
inline constexpr ByteRange indexLock{0x7FFFFFFE, 1};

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
            if (m_left.count() <= 0)
                throw lockError(path);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            m_left -= std::chrono::steady_clock::now() - start;
        }
    }

private:
    std::chrono::nanoseconds m_left = std::chrono::milliseconds(1500);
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

} // namespace xbase
