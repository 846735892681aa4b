// The real file system, but for one operation that fails on demand.
#pragma once

#include "engine/xbase/errors.h"
#include "engine/xbase/file.h"

#include <functional>
#include <mutex>
#include <vector>

namespace support {

/// Stands for the end of the process: no handler of the engine knows it.
struct Died {};

enum class Fault {
    FailsOnce,
    /// As a disk that is full or gone.
    KeepsFailing,
    Dies,
};

/// Counts writes, truncations, flushes and removals from 1, on every thread. A write that fails puts half of its bytes
/// down.
class FaultyFileSystem final : public xbase::FileSystem {
public:
    explicit FaultyFileSystem(std::size_t failingOperation = SIZE_MAX, Fault fault = Fault::FailsOnce)
        : m_failing(failingOperation), m_fault(fault)
    {
    }

    /// Such as "flush ARTRN.DBF".
    std::vector<std::string> operations() const
    {
        const std::scoped_lock lock(m_mutex);
        return m_operations;
    }
    bool hasFailed() const
    {
        const std::scoped_lock lock(m_mutex);
        return m_operations.size() >= m_failing;
    }

    std::unique_ptr<xbase::File> tryOpen(const std::filesystem::path &path, xbase::OpenMode mode) override
    {
        auto file = m_real.tryOpen(path, mode);
        return file ? std::make_unique<FaultyFile>(*this, path, std::move(file)) : nullptr;
    }

    void remove(const std::filesystem::path &path) override
    {
        count("remove", path);
        m_real.remove(path);
    }

    void flushFolder(const std::filesystem::path &) override { count("flush", "folder"); }

    std::unique_ptr<xbase::FolderLock> tryLockFolder(const std::filesystem::path &folder) override
    {
        return m_real.tryLockFolder(folder);
    }

private:
    class FaultyFile final : public xbase::File {
    public:
        FaultyFile(FaultyFileSystem &owner, std::filesystem::path path, std::unique_ptr<xbase::File> real)
            : m_owner(owner), m_path(std::move(path)), m_real(std::move(real))
        {
        }

        std::uint64_t size() override { return m_real->size(); }
        std::size_t read(std::uint64_t offset, std::span<char> into) override { return m_real->read(offset, into); }
        bool tryLock(xbase::ByteRange range, xbase::LockKind kind) override { return m_real->tryLock(range, kind); }
        void unlock(xbase::ByteRange range) noexcept override { m_real->unlock(range); }
        void flush() override { m_owner.count("flush", m_path); }

        void write(std::uint64_t offset, std::string_view bytes) override
        {
            m_owner.count("write", m_path, [&] { m_real->write(offset, bytes.substr(0, bytes.size() / 2)); });
            m_real->write(offset, bytes);
        }

        void truncate(std::uint64_t size) override
        {
            m_owner.count("truncate", m_path);
            m_real->truncate(size);
        }

    private:
        FaultyFileSystem &m_owner;
        std::filesystem::path m_path;
        std::unique_ptr<xbase::File> m_real;
    };

    /// `halfDone` is what the first operation to fail gets done before it fails.
    void count(
        const std::string &operation, const std::filesystem::path &path, const std::function<void()> &halfDone = [] {})
    {
        bool isFirstToFail = false;
        {
            const std::scoped_lock lock(m_mutex);
            m_operations.push_back(operation + ' ' + xbase::pathText(path.filename()));
            if (m_operations.size() < m_failing || (m_fault == Fault::FailsOnce && m_operations.size() > m_failing))
                return;
            isFirstToFail = m_operations.size() == m_failing;
        }
        if (isFirstToFail)
            halfDone();
        if (m_fault == Fault::Dies)
            throw Died();
        throw xbase::ioError(path, "No space left on device");
    }

    xbase::FileSystem &m_real = xbase::nativeFileSystem();
    std::size_t m_failing;
    Fault m_fault;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_operations;
};

} // namespace support
