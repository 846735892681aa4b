// All that the tables need of the operating system. Failures are thrown as IoError.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace xbase {

struct ByteRange {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

enum class LockKind { Shared, Exclusive };
enum class OpenMode { Read, Write, CreateNew };

/// An open file. Its locks belong to this handle and end with it.
class File {
public:
    virtual ~File() = default;

    virtual std::uint64_t size() = 0;
    /// Gives the number of bytes read, which is short only at the end of the file.
    virtual std::size_t read(std::uint64_t offset, std::span<char> into) = 0;
    virtual void write(std::uint64_t offset, std::string_view bytes) = 0;
    virtual void truncate(std::uint64_t size) = 0;
    /// Returns once everything written is on the disk.
    virtual void flush() = 0;
    virtual bool tryLock(ByteRange range, LockKind kind) = 0;
    virtual void unlock(ByteRange range) noexcept = 0;

    /// Up to `length` bytes. The caller bounds the length.
    std::string readText(std::uint64_t offset, std::size_t length)
    {
        std::string bytes(length, '\0');
        bytes.resize(read(offset, bytes));
        return bytes;
    }
};

/// Keeps other engines from writing to a folder for as long as it lives.
class FolderLock {
public:
    virtual ~FolderLock() = default;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    /// Null while another program has the file open for itself.
    virtual std::unique_ptr<File> tryOpen(const std::filesystem::path &path, OpenMode mode) = 0;
    virtual void remove(const std::filesystem::path &path) = 0;
    /// Makes the creation, renaming or removal of the folder's files durable.
    virtual void flushFolder(const std::filesystem::path &folder) = 0;
    /// Null while another engine holds the folder.
    virtual std::unique_ptr<FolderLock> tryLockFolder(const std::filesystem::path &folder) = 0;

    /// Throws LockError where tryOpen gives null.
    std::unique_ptr<File> open(const std::filesystem::path &path, OpenMode mode);
};

FileSystem &nativeFileSystem();

/// What the system knows a file or folder by, whichever path leads to it: a link, a mount, a mapped drive or a short
/// name. Device and inode; on Windows, volume serial number and file index.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;

    bool operator==(const FileIdentity &) const = default;
};

/// None where nothing is there, or it cannot be asked.
std::optional<FileIdentity> identityOf(const std::filesystem::path &path);

/// A path in UTF-8, and back.
std::string pathText(const std::filesystem::path &path);
std::filesystem::path pathFromText(std::string_view utf8);

} // namespace xbase
