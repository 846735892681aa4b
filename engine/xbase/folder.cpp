/*
 * Keeps a listing of one folder, keyed by upper-case name, and opens its files or locks it through
 * a LockWaiter. find looks only at the last listing, so files created or removed since then are
 * not noticed until list is called again.
 */
#include "engine/xbase/folder.h"

#include "engine/xbase/bytes.h"

namespace xbase {

namespace fs = std::filesystem;

Folder::Folder(fs::path path, FileSystem &fileSystem) : m_path(std::move(path)), m_fileSystem(fileSystem)
{
    list();
}

void Folder::list()
{
    m_files.clear();
    std::error_code error;
    // The forms that take an error_code do not throw, so a failure to open the folder or to
    // advance ends the loop and is reported once, below.
    for (fs::directory_iterator entry(m_path, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        if (std::error_code ignored; !entry->is_regular_file(ignored))
            continue;
        // Of names that differ only in case, always the same one.
        fs::path &known = m_files[upperAscii(pathText(entry->path().filename()))];
        // An empty path was just inserted by the lookup. Otherwise the lesser path wins, so that
        // on a case-sensitive system A.DBF is kept over a.dbf, whatever the order of the listing.
        if (known.empty() || entry->path() < known)
            known = entry->path();
    }
    if (error)
        throw IoError("เปิดโฟลเดอร์ " + pathText(m_path) + " ไม่ได้");
}

std::optional<fs::path> Folder::find(std::string_view fileName) const
{
    const auto found = m_files.find(upperAscii(fileName));
    return found == m_files.end() ? std::nullopt : std::optional(found->second);
}

std::unique_ptr<File> Folder::open(const fs::path &file, OpenMode mode)
{
    return m_waiter.waitFor(file, [&] { return m_fileSystem.tryOpen(file, mode); });
}

std::unique_ptr<FolderLock> Folder::lock()
{
    return m_waiter.waitFor(m_path, [&] { return m_fileSystem.tryLockFolder(m_path); });
}

} // namespace xbase
