// The files of one folder, found without regard to the case of their names.
#pragma once

#include "engine/xbase/locks.h"

#include <map>
#include <optional>

namespace xbase {

class Folder {
public:
    /// Throws IoError where the folder cannot be listed.
    Folder(std::filesystem::path path, FileSystem &fileSystem);

    const std::filesystem::path &path() const { return m_path; }
    FileSystem &fileSystem() const { return m_fileSystem; }
    LockWaiter &waiter() { return m_waiter; }

    /// By upper-case name, as they were at the last listing.
    const std::map<std::string, std::filesystem::path> &files() const { return m_files; }
    std::optional<std::filesystem::path> find(std::string_view fileName) const;
    void list();

    // These wait a little for another program, then throw LockError.
    std::unique_ptr<File> open(const std::filesystem::path &file, OpenMode mode);
    std::unique_ptr<FolderLock> lock();

private:
    std::filesystem::path m_path;
    FileSystem &m_fileSystem;
    LockWaiter m_waiter;
    std::map<std::string, std::filesystem::path> m_files;
};

} // namespace xbase
