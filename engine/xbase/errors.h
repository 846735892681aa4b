// What can go wrong with a folder of tables. Every message is Thai, in UTF-8, and names the file concerned.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace xbase {

struct Error : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A value that its field or a candidate key cannot take. Only the row concerned is refused.
struct ValueError : Error {
    using Error::Error;
};

struct MissingTableError : Error {
    using Error::Error;
};

/// A table that is truncated or is no table at all.
struct FormatError : Error {
    using Error::Error;
};

/// An index that is damaged, out of date, or of a kind that we cannot keep true.
struct IndexError : Error {
    using Error::Error;
};

/// Another program holds a lock, or has the file open for itself.
struct LockError : Error {
    using Error::Error;
};

struct IoError : Error {
    using Error::Error;
};

/// An unfinished batch can no longer be rolled back. The message names the restore point.
struct RecoveryError : Error {
    using Error::Error;
};

IoError ioError(const std::filesystem::path &path, const std::string &reason);
LockError lockError(const std::filesystem::path &path);
FormatError formatError(const std::string &table, const std::string &reason);

} // namespace xbase
