/*
 * Lets a thread_local destructor copy another thread_local into a plain global, which holds 7 only
 * if the thread's storage still stood then.
 */
#include <gtest/gtest.h>

#include <thread>

namespace {

thread_local volatile int marker = 0;
int seenByDestructor = 0;

struct Watcher {
    ~Watcher() { seenByDestructor = marker; }
};

// Fails on Windows without common/thread_exit_win32.cpp.
TEST(ThreadExit, DestructorsRunBeforeTheThreadsStorageIsFreed)
{
    std::thread([] {
        marker = 7;
        thread_local Watcher watcher;
    }).join();
    EXPECT_EQ(seenByDestructor, 7);
}

} // namespace
