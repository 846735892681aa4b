// A file seen through a cache of pages, in which all changes are made.
//
// 1. The pager never writes. A changed page stays in memory until it is handed to the journal or dropped.
// 2. Within a savepoint, a page is copied to the undo log before its first change.
// 3. The size grows only after a page has been changed, so the log's oldest entry holds the size to go back to.
// 4. A pointer to a page is good until trim() or reload(). Those are called only between operations.
// 5. Page 0, which holds the counts, is read before the size and is never trimmed, so that the two agree.
#pragma once

#include "engine/xbase/file.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace xbase {

inline constexpr std::size_t pageSize = 512;

struct Page {
    std::array<char, pageSize> bytes{};
    bool changed = false;
    /// The stretch of the undo log in which it was last logged.
    std::uint64_t loggedIn = 0;
};

/// Neighbouring changed pages. `before` is shorter where the file grows.
struct Change {
    std::uint64_t offset = 0;
    std::string before;
    std::string after;
};

struct FileChanges {
    std::string fileName;
    std::uint64_t sizeBefore = 0;
    std::uint64_t sizeAfter = 0;
    /// In file order.
    std::vector<Change> changes;
};

class Pager;

/// The earlier contents of pages, for the savepoints of all files of a database.
class UndoLog {
public:
    void begin();
    void keep();
    void rollBack() noexcept;
    bool inSavepoint() const { return !m_marks.empty(); }

    /// Time is counted in stretches: each savepoint and each roll-back begins a new one.
    std::uint64_t stretch() const { return m_stretch; }
    bool wasRolledBack(std::uint64_t stretch) const { return stretch < m_rolledBack.size() && m_rolledBack[stretch]; }

    /// Set while a row and its tags disagree. If an error leaves it set, only a roll-back clears it.
    bool halfDone = false;

private:
    friend class Pager;

    struct Entry {
        Pager *pager;
        Page *page;
        Page before;
        std::uint64_t size;
    };
    struct Mark {
        std::size_t entries;
        std::uint64_t stretch;
        bool halfDone;
    };

    std::vector<Entry> m_entries;
    std::vector<Mark> m_marks;
    std::uint64_t m_stretch = 0;
    std::vector<bool> m_rolledBack;
};

class Pager {
public:
    /// Without an undo log it is for reading only.
    Pager(std::unique_ptr<File> file, std::filesystem::path path, UndoLog *undoLog);

    File &file() { return *m_file; }
    const std::filesystem::path &path() const { return m_path; }
    std::uint64_t size() const { return m_size; }

    /// The page that begins at `offset`; zeros beyond the end of the file.
    const char *page(std::uint64_t offset) { return load(offset).bytes.data(); }
    /// The same for changing. The file grows to hold the whole page.
    char *changePage(std::uint64_t offset);

    void read(std::uint64_t offset, std::span<char> into);
    /// Past the cache, for scans.
    void readBlock(std::uint64_t offset, std::span<char> into);
    void write(std::uint64_t offset, std::string_view bytes);

    bool hasChanges() const { return m_changedPages != 0; }
    FileChanges changes();

    /// Drops the unchanged pages once there are many.
    void trim();
    /// Drops every page, changed or not, and sees the file as it is now.
    void reload();

private:
    friend class UndoLog;

    Page &load(std::uint64_t offset);
    /// Null where it is not in memory.
    Page *cached(std::uint64_t offset);
    void keep(std::uint64_t offset, const Page &page);
    /// Reads `count` pages from `offset`, none of which is in memory, in one call.
    void loadRun(std::uint64_t offset, std::size_t count);
    Page &change(std::uint64_t offset);

    std::unique_ptr<File> m_file;
    std::filesystem::path m_path;
    UndoLog *m_undoLog;
    std::unordered_map<std::uint64_t, Page> m_pages;
    /// The same pages by number, looked up without hashing; those past the first 8 MB only in the map, so that a large
    /// file read in a few places holds no long list.
    static constexpr std::uint64_t mostNumberedPages = 1 << 14;
    std::vector<Page *> m_byNumber;
    std::size_t m_changedPages = 0;
    std::uint64_t m_size = 0;
    std::uint64_t m_sizeOnDisk = 0;
};

} // namespace xbase
