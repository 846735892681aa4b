// Lets only a few threads at a time into work that needs much memory.
#pragma once

#include <condition_variable>
#include <mutex>

namespace server {

/// Used through std::scoped_lock. Not std::counting_semaphore, which can miss a wake-up in libstdc++ 12.
class Gate {
public:
    explicit Gate(int places) : m_free(places) {}

    void lock()
    {
        std::unique_lock lock(m_mutex);
        m_left.wait(lock, [this] { return m_free > 0; });
        --m_free;
    }

    void unlock()
    {
        const std::scoped_lock lock(m_mutex);
        ++m_free;
        m_left.notify_one();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_left;
    int m_free;
};

} // namespace server
