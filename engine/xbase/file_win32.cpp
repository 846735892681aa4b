/*
 * Implements the file layer on the Windows API. tryCreate opens the handles for files and for the
 * folder lock, giving null where another holder is in the way and throwing IoError otherwise. A
 * Win32File then reads, writes and locks at explicit offsets, and its check method turns a failed
 * call into an exception. Error codes come from GetLastError, so a failure has to be examined
 * before another system call replaces its code.
 */
#ifdef _WIN32

#include "engine/xbase/errors.h"
#include "engine/xbase/file.h"

#include <algorithm>
#include <windows.h>

namespace xbase {
namespace {

namespace fs = std::filesystem;

// ReadFile and WriteFile count in 32 bits, so longer transfers are split. 40 MiB goes as 16, 16
// and 8 MiB.
constexpr std::size_t largestTransfer = 1 << 24;

IoError lastError(const fs::path &path)
{
    return ioError(path, "Windows error " + std::to_string(GetLastError()));
}

// Splits an offset into the two halves that OVERLAPPED takes: 0x100000010 gives Offset 0x10 and
// OffsetHigh 1.
OVERLAPPED at(std::uint64_t offset)
{
    OVERLAPPED position = {};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

class Win32File final : public File, public FolderLock {
public:
    Win32File(fs::path path, HANDLE handle) : m_path(std::move(path)), m_handle(handle) {}
    ~Win32File() override { CloseHandle(m_handle); }
    Win32File(const Win32File &) = delete;
    Win32File &operator=(const Win32File &) = delete;

    std::uint64_t size() override
    {
        LARGE_INTEGER size;
        check(GetFileSizeEx(m_handle, &size));
        return size.QuadPart;
    }

    std::size_t read(std::uint64_t offset, std::span<char> into) override
    {
        std::size_t done = 0;
        while (done < into.size()) {
            OVERLAPPED position = at(offset + done);
            DWORD got = 0;
            const auto wanted = static_cast<DWORD>(std::min(into.size() - done, largestTransfer));
            // With an OVERLAPPED offset, reading at or past the end fails with ERROR_HANDLE_EOF.
            // That is no error here: `got` stays 0 and the loop ends with a short count.
            check(ReadFile(m_handle, &into[done], wanted, &got, &position) || GetLastError() == ERROR_HANDLE_EOF);
            if (got == 0)
                break;
            done += got;
        }
        return done;
    }

    void write(std::uint64_t offset, std::string_view bytes) override
    {
        for (std::size_t done = 0; done < bytes.size();) {
            OVERLAPPED position = at(offset + done);
            DWORD put = 0;
            const auto wanted = static_cast<DWORD>(std::min(bytes.size() - done, largestTransfer));
            // A write that succeeds but puts nothing counts as a failure, or the loop would never
            // end.
            check(WriteFile(m_handle, &bytes[done], wanted, &put, &position) && put != 0);
            done += put;
        }
    }

    void truncate(std::uint64_t size) override
    {
        LARGE_INTEGER end;
        end.QuadPart = static_cast<LONGLONG>(size);
        // SetEndOfFile cuts or extends at the file pointer, so the pointer is moved first. Reads
        // and writes pass their own offsets and do not depend on where it is left.
        check(SetFilePointerEx(m_handle, end, nullptr, FILE_BEGIN) && SetEndOfFile(m_handle));
    }

    void flush() override { check(FlushFileBuffers(m_handle)); }

    bool tryLock(ByteRange range, LockKind kind) override
    {
        OVERLAPPED position = at(range.offset);
        const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
        if (LockFileEx(m_handle, flags, 0, static_cast<DWORD>(range.length), 0, &position))
            return true;
        // Only a lock held by someone else gives false. Any other failure throws.
        check(GetLastError() == ERROR_LOCK_VIOLATION);
        return false;
    }

    void unlock(ByteRange range) noexcept override
    {
        OVERLAPPED position = at(range.offset);
        UnlockFileEx(m_handle, 0, static_cast<DWORD>(range.length), 0, &position);
    }

private:
    void check(bool succeeded) const
    {
        if (!succeeded)
            throw lastError(m_path);
    }

    fs::path m_path;
    HANDLE m_handle;
};

// Null means that the file is held in a way that excludes this opening, or is deleted but not yet
// closed by its last user. Both can pass, so the caller may try again. A missing file, or one that
// CREATE_NEW finds already there, throws.
std::unique_ptr<Win32File> tryCreate(const fs::path &path, DWORD access, DWORD sharing, DWORD creation, DWORD flags)
{
    const HANDLE handle = CreateFileW(path.c_str(), access, sharing, nullptr, creation, flags, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
        return std::make_unique<Win32File>(path, handle);
    if (GetLastError() != ERROR_SHARING_VIOLATION && GetLastError() != ERROR_DELETE_PENDING)
        throw lastError(path);
    return nullptr;
}

class Win32FileSystem final : public FileSystem {
public:
    std::unique_ptr<File> tryOpen(const fs::path &path, OpenMode mode) override
    {
        // Deletion is not shared, so no one can delete or rename the file while this handle is
        // open. Other programs may still read and write it, which is why byte locks are needed.
        return tryCreate(path, mode == OpenMode::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, mode == OpenMode::CreateNew ? CREATE_NEW : OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL);
    }

    // A virus scanner may hold a file for a moment after it was written.
    void remove(const fs::path &path) override
    {
        // Attempts 0 to 50 make 51 tries with 50 pauses of 20 ms, so a file that stays held is
        // given up after about a second. Errors other than a sharing violation throw at once.
        for (int attempt = 0; !DeleteFileW(path.c_str()); ++attempt) {
            if (GetLastError() != ERROR_SHARING_VIOLATION || attempt == 50)
                throw lastError(path);
            Sleep(20);
        }
    }

    // Windows flushes a file's folder entry with the file.
    void flushFolder(const fs::path &) override {}

    // A folder cannot be locked, so an unshared file stands for it. The system removes it even after a kill.
    std::unique_ptr<FolderLock> tryLockFolder(const fs::path &folder) override
    {
        // Sharing mode 0 makes a second opening fail with a sharing violation, which tryCreate
        // gives as null. OPEN_ALWAYS also takes over a file that is already there but not held.
        return tryCreate(folder / "MORVANE.LCK", GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS,
                         FILE_FLAG_DELETE_ON_CLOSE);
    }
};

} // namespace

FileSystem &nativeFileSystem()
{
    static Win32FileSystem fileSystem;
    return fileSystem;
}

std::optional<FileIdentity> identityOf(const fs::path &path)
{
    // Asking for no access opens a folder too, and whatever another program holds.
    const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information = {};
    // The outcome is kept so that the handle is closed on both paths.
    const bool known = GetFileInformationByHandle(handle, &information);
    CloseHandle(handle);
    if (!known)
        return std::nullopt;
    // The high half is widened before the shift; shifting a 32-bit value by 32 would be undefined.
    return FileIdentity{information.dwVolumeSerialNumber,
                        std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
}

} // namespace xbase

#endif
