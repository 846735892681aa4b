/*
 * Implements the file layer on POSIX calls. A PosixFile owns one descriptor, which serves as an
 * open file or, when opened on a directory, as the folder lock. System calls that must succeed go
 * through checked, which repeats them after a signal and throws IoError on failure; lock attempts
 * go through obtained, which tells a refusal from a real error. Closing the descriptor gives up
 * its locks, so the lifetime of the object is the lifetime of the lock.
 */
#ifndef _WIN32

#include "engine/xbase/errors.h"
#include "engine/xbase/file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xbase {
namespace {

namespace fs = std::filesystem;

class PosixFile final : public File, public FolderLock {
public:
    PosixFile(fs::path path, int flags) : m_path(std::move(path))
    {
        // If the open fails, the constructor throws and the destructor does not run, so -1 is
        // never passed to close.
        m_descriptor = static_cast<int>(checked([&] { return ::open(m_path.c_str(), flags | O_CLOEXEC, 0666); }));
    }
    ~PosixFile() override { ::close(m_descriptor); }
    PosixFile(const PosixFile &) = delete;
    PosixFile &operator=(const PosixFile &) = delete;

    std::uint64_t size() override
    {
        struct stat status = {};
        checked([&] { return ::fstat(m_descriptor, &status); });
        return status.st_size;
    }

    std::size_t read(std::uint64_t offset, std::span<char> into) override
    {
        std::size_t done = 0;
        // pread may give fewer bytes than asked for before the end of the file, so only a result
        // of 0 ends the loop early.
        while (done < into.size()) {
            const std::size_t got =
                checked([&] { return ::pread(m_descriptor, into.data() + done, into.size() - done, offset + done); });
            if (got == 0)
                break;
            done += got;
        }
        return done;
    }

    void write(std::uint64_t offset, std::string_view bytes) override
    {
        for (std::size_t done = 0; done < bytes.size();)
            done += checked([&] { return ::pwrite(m_descriptor, &bytes[done], bytes.size() - done, offset + done); });
    }

    void truncate(std::uint64_t size) override
    {
        checked([&] { return ::ftruncate(m_descriptor, size); });
    }

    void flush() override
    {
        checked([&] { return ::fsync(m_descriptor); });
    }

    bool tryLock(ByteRange range, LockKind kind) override
    {
        return obtained(setLock(range, kind == LockKind::Shared ? F_RDLCK : F_WRLCK));
    }

    // The result is dropped, since passing it to obtained could throw out of a noexcept method.
    void unlock(ByteRange range) noexcept override { setLock(range, F_UNLCK); }

    // Locks the directory as a whole, without waiting. The lock lasts until the descriptor is
    // closed.
    bool tryLockWhole() { return obtained(::flock(m_descriptor, LOCK_EX | LOCK_NB)); }

private:
    // Locks of the open file description belong to the handle, as on Windows, and not to the process.
    int setLock(ByteRange range, short type) const
    {
        // Fields not named here are zero, as F_OFD_SETLK requires of l_pid. A length of 0 would
        // lock to the end of the file, however far it grows.
        struct flock lock = {.l_type = type,
                             .l_whence = SEEK_SET,
                             .l_start = static_cast<off_t>(range.offset),
                             .l_len = static_cast<off_t>(range.length)};
        return ::fcntl(m_descriptor, F_OFD_SETLK, &lock);
    }

    bool obtained(int result) const
    {
        // These codes mean that the lock was not had this time, so the caller gets false and may
        // try again. Anything else is thrown.
        if (result != 0 && errno != EAGAIN && errno != EACCES && errno != EINTR)
            throw ioError(m_path, std::strerror(errno));
        return result == 0;
    }

    template <typename Call>
    std::size_t checked(Call call) const
    {
        for (;;) {
            if (const auto result = call(); result >= 0)
                return result;
            if (errno != EINTR)
                throw ioError(m_path, std::strerror(errno));
        }
    }

    fs::path m_path;
    int m_descriptor = -1;
};

class PosixFileSystem final : public FileSystem {
public:
    // Never gives null: the file is opened or IoError is thrown. O_EXCL makes CreateNew fail where
    // the file already exists.
    std::unique_ptr<File> tryOpen(const fs::path &path, OpenMode mode) override
    {
        const int creation = mode == OpenMode::CreateNew ? O_CREAT | O_EXCL : 0;
        return std::make_unique<PosixFile>(path, mode == OpenMode::Read ? O_RDONLY : O_RDWR | creation);
    }

    void remove(const fs::path &path) override
    {
        if (::unlink(path.c_str()) != 0)
            throw ioError(path, std::strerror(errno));
    }

    // Syncing the directory itself is what makes its entries durable; syncing a file need not do
    // so.
    void flushFolder(const fs::path &folder) override { PosixFile(folder, O_RDONLY | O_DIRECTORY).flush(); }

    std::unique_ptr<FolderLock> tryLockFolder(const fs::path &folder) override
    {
        auto handle = std::make_unique<PosixFile>(folder, O_RDONLY | O_DIRECTORY);
        return handle->tryLockWhole() ? std::move(handle) : nullptr;
    }
};

} // namespace

FileSystem &nativeFileSystem()
{
    static PosixFileSystem fileSystem;
    return fileSystem;
}

std::optional<FileIdentity> identityOf(const fs::path &path)
{
    struct stat status = {};
    // stat follows symbolic links, so a link and its target give the same identity.
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace xbase

#endif
