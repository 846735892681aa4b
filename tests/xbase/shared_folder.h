// The real file system as a folder shared over the network makes it: every lock, read and write is a round trip.
#pragma once

#include "engine/xbase/file.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace support {

/// Counts the calls of every thread, and makes each lock, unlock, read and write last `roundTrip` longer.
class SharedFolder final : public xbase::FileSystem {
public:
    // With the default of zero, travel() skips its sleep and the folder only counts calls.
    explicit SharedFolder(std::chrono::microseconds roundTrip = {}) : m_roundTrip(roundTrip) {}

    // Counts tryLock() and unlock() together, refused attempts included, so one lock taken and
    // given back adds two.
    std::size_t lockCalls() const { return m_locks; }
    std::size_t reads() const { return m_reads; }
    std::size_t writes() const { return m_writes; }

    // A null from the real file system is passed on as null. An opened file is wrapped in a
    // RemoteFile that keeps a reference to this folder, so the folder has to outlive the files it
    // hands out.
    std::unique_ptr<xbase::File> tryOpen(const std::filesystem::path &path, xbase::OpenMode mode) override
    {
        auto file = m_real.tryOpen(path, mode);
        return file ? std::make_unique<RemoteFile>(*this, std::move(file)) : nullptr;
    }
    // These folder operations are neither counted nor delayed, and the same goes for size(),
    // truncate() and flush() of an open file.
    void remove(const std::filesystem::path &path) override { m_real.remove(path); }
    void flushFolder(const std::filesystem::path &folder) override { m_real.flushFolder(folder); }
    std::unique_ptr<xbase::FolderLock> tryLockFolder(const std::filesystem::path &folder) override
    {
        return m_real.tryLockFolder(folder);
    }

private:
    class RemoteFile final : public xbase::File {
    public:
        RemoteFile(SharedFolder &folder, std::unique_ptr<xbase::File> real) : m_folder(folder), m_real(std::move(real))
        {
        }

        std::uint64_t size() override { return m_real->size(); }
        std::size_t read(std::uint64_t offset, std::span<char> into) override
        {
            m_folder.travel(m_folder.m_reads);
            return m_real->read(offset, into);
        }
        void write(std::uint64_t offset, std::string_view bytes) override
        {
            m_folder.travel(m_folder.m_writes);
            m_real->write(offset, bytes);
        }
        void truncate(std::uint64_t size) override { m_real->truncate(size); }
        void flush() override { m_real->flush(); }
        bool tryLock(xbase::ByteRange range, xbase::LockKind kind) override
        {
            m_folder.travel(m_folder.m_locks);
            return m_real->tryLock(range, kind);
        }
        void unlock(xbase::ByteRange range) noexcept override
        {
            m_folder.travel(m_folder.m_locks);
            m_real->unlock(range);
        }

    private:
        SharedFolder &m_folder;
        std::unique_ptr<xbase::File> m_real;
    };

    // Counts before it sleeps, and callers run it before the real call, so a call that fails is
    // still counted. It can be const because the counter comes in as a reference.
    void travel(std::atomic<std::size_t> &calls) const noexcept
    {
        ++calls;
        if (m_roundTrip.count() > 0)
            std::this_thread::sleep_for(m_roundTrip);
    }

    xbase::FileSystem &m_real = xbase::nativeFileSystem();
    std::chrono::microseconds m_roundTrip;
    // Atomic, because files used by different threads add to the same counters.
    std::atomic<std::size_t> m_locks = 0;
    std::atomic<std::size_t> m_reads = 0;
    std::atomic<std::size_t> m_writes = 0;
};

} // namespace support
