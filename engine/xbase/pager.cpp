/*
 * Keeps pages of a file in memory, found by offset in a map and, for low page numbers, through an
 * array of pointers. Reads fill the cache in runs; writes change only the cached pages, and
 * nothing here writes to the file. Within a savepoint, change() first logs the page and size as
 * they were, and UndoLog::rollBack() puts them back. changes() gathers the changed pages into the
 * stretches that a journal stores.
 */
#include "engine/xbase/pager.h"

#include "engine/xbase/errors.h"

#include <algorithm>
#include <cstring>

namespace xbase {
namespace {

constexpr std::size_t mostUnchangedPages = 16 * 1024;

/// Calls visit(page's offset, position in the page, position in the range, length) for each page of a range.
template <typename Visit>
void forEachPiece(std::uint64_t offset, std::size_t length, Visit visit)
{
    for (std::size_t done = 0; done < length;) {
        const std::size_t inPage = (offset + done) % pageSize;
        const std::size_t piece = std::min(pageSize - inPage, length - done);
        visit(offset + done - inPage, inPage, done, piece);
        done += piece;
    }
}

} // namespace

void UndoLog::begin()
{
    // Room for the stretches that roll-backs begin, since those must not allocate.
    m_rolledBack.resize(m_stretch + 2 + m_marks.size() + 1);
    m_marks.push_back({m_entries.size(), ++m_stretch, halfDone});
}

void UndoLog::keep()
{
    m_marks.pop_back();
    // An outer savepoint may still roll these entries back, so they go only with the last one.
    if (m_marks.empty())
        m_entries.clear();
}

void UndoLog::rollBack() noexcept
{
    // Newest first, so that a page logged in several stretches ends as its oldest copy. A copy
    // that was unchanged marks where the page began to count as changed.
    for (; m_entries.size() > m_marks.back().entries; m_entries.pop_back()) {
        const Entry &entry = m_entries.back();
        *entry.page = entry.before;
        entry.pager->m_size = entry.size;
        entry.pager->m_changedPages -= entry.before.changed ? 0 : 1;
    }
    for (std::uint64_t stretch = m_marks.back().stretch; stretch <= m_stretch; ++stretch)
        m_rolledBack[stretch] = true;
    // Later changes need a number that is not marked as rolled back.
    ++m_stretch;
    halfDone = m_marks.back().halfDone;
    m_marks.pop_back();
}

Pager::Pager(std::unique_ptr<File> file, std::filesystem::path path, UndoLog *undoLog)
    : m_file(std::move(file)), m_path(std::move(path)), m_undoLog(undoLog)
{
    reload();
}

// Drops unwritten changes too, and must not run while undo entries still point at these pages.
void Pager::reload()
{
    m_pages.clear();
    m_byNumber.clear();
    m_changedPages = 0;
    Page first;
    m_file->read(0, first.bytes);
    keep(0, first);
    m_size = m_sizeOnDisk = m_file->size();
}

void Pager::trim()
{
    // With 100 changed pages this waits for more than 16584 in all, so each sweep drops over half
    // of what it walks. Logged pages are marked changed, so the undo entries' pointers survive it.
    if (m_pages.size() <= 2 * m_changedPages + mostUnchangedPages)
        return;
    std::erase_if(m_pages, [](const auto &entry) { return !entry.second.changed && entry.first != 0; });
    std::ranges::fill(m_byNumber, nullptr);
    for (auto &[offset, page] : m_pages) {
        if (offset % pageSize == 0 && offset / pageSize < m_byNumber.size())
            m_byNumber[offset / pageSize] = &page;
    }
}

Page *Pager::cached(std::uint64_t offset)
{
    // The array alone answers for these offsets, so keep() must enter each such page in it.
    if (offset % pageSize == 0 && offset / pageSize < mostNumberedPages)
        return offset / pageSize < m_byNumber.size() ? m_byNumber[offset / pageSize] : nullptr;
    const auto found = m_pages.find(offset);
    return found == m_pages.end() ? nullptr : &found->second;
}

void Pager::keep(std::uint64_t offset, const Page &page)
{
    // emplace() leaves a page that is already there, with its changes, as it is.
    Page &kept = m_pages.emplace(offset, page).first->second;
    if (offset % pageSize != 0 || offset / pageSize >= mostNumberedPages)
        return;
    if (offset / pageSize >= m_byNumber.size())
        m_byNumber.resize(std::max<std::size_t>(offset / pageSize + 1, 2 * m_byNumber.size()));
    m_byNumber[offset / pageSize] = &kept;
}

Page &Pager::load(std::uint64_t offset)
{
    if (Page *page = cached(offset))
        return *page;
    loadRun(offset, 1);
    return *cached(offset);
}

void Pager::loadRun(std::uint64_t offset, std::size_t count)
{
    // Only what the file holds is asked for: a read past its end would cost a call to learn that there is none.
    const auto readInto = [&](std::span<char> bytes) {
        if (offset < m_sizeOnDisk)
            m_file->read(offset, bytes.first(std::min<std::uint64_t>(bytes.size(), m_sizeOnDisk - offset)));
    };
    if (count == 1) {
        Page page;
        readInto(page.bytes);
        keep(offset, page);
        return;
    }
    std::vector<char> bytes(count * pageSize);
    readInto(bytes);
    for (std::size_t each = 0; each < count; ++each) {
        Page page;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(each * pageSize), pageSize, page.bytes.begin());
        keep(offset + each * pageSize, page);
    }
}

Page &Pager::change(std::uint64_t offset)
{
    Page &page = load(offset);
    if (m_undoLog->inSavepoint() && page.loggedIn != m_undoLog->m_stretch) {
        // Copied before the flag is set and before the callers grow the size, so that a roll-back
        // finds both as they were.
        m_undoLog->m_entries.push_back({this, &page, page, m_size});
        page.loggedIn = m_undoLog->m_stretch;
    }
    m_changedPages += page.changed ? 0 : 1;
    page.changed = true;
    return page;
}

char *Pager::changePage(std::uint64_t offset)
{
    Page &page = change(offset);
    m_size = std::max<std::uint64_t>(m_size, offset + pageSize);
    return page.bytes.data();
}

void Pager::read(std::uint64_t offset, std::span<char> into)
{
    const std::uint64_t end = offset + into.size();
    forEachPiece(offset, into.size(), [&](auto start, auto inPage, auto done, auto length) {
        Page *found = cached(start);
        if (!found) {
            // A row that spans pages which are not in memory, as after a reload, is read in one call.
            std::size_t count = 1;
            while (start + count * pageSize < end && !cached(start + count * pageSize))
                ++count;
            loadRun(start, count);
            found = cached(start);
        }
        std::memcpy(&into[done], found->bytes.data() + inPage, length);
    });
}

void Pager::readBlock(std::uint64_t offset, std::span<char> into)
{
    // With 1000 bytes on disk, 300 asked for at 900 give 100, and at 1200 give 0.
    const std::uint64_t onDisk = std::min<std::uint64_t>(into.size(), m_sizeOnDisk - std::min(offset, m_sizeOnDisk));
    if (m_file->read(offset, into.first(onDisk)) != onDisk)
        throw ioError(m_path, "ไฟล์สั้นลงระหว่างอ่าน");
    if (!hasChanges())
        return;
    // Cached pages may hold changes that the file lacks, so they are laid over what was read.
    forEachPiece(offset, into.size(), [&](auto start, auto inPage, auto done, auto length) {
        if (const Page *found = cached(start))
            std::memcpy(&into[done], &found->bytes[inPage], length);
    });
}

void Pager::write(std::uint64_t offset, std::string_view bytes)
{
    forEachPiece(offset, bytes.size(), [&](auto start, auto inPage, auto done, auto length) {
        std::memcpy(&change(start).bytes[inPage], &bytes[done], length);
    });
    m_size = std::max<std::uint64_t>(m_size, offset + bytes.size());
}

FileChanges Pager::changes()
{
    std::vector<std::uint64_t> offsets;
    for (const auto &[offset, page] : m_pages) {
        if (page.changed)
            offsets.push_back(offset);
    }
    std::ranges::sort(offsets);

    FileChanges result{pathText(m_path.filename()), m_sizeOnDisk, m_size, {}};
    for (auto next = offsets.begin(); next != offsets.end();) {
        const std::uint64_t start = *next;
        std::uint64_t end = start;
        // Changed pages 0, 1 and 3 make two stretches: 0 with 1, and 3.
        for (; next != offsets.end() && *next == end; ++next)
            end += pageSize;

        // Cut at the current size, so that applying it does not pad the file to a whole page.
        Change change{start, {}, std::string(std::min(end, m_size) - start, '\0')};
        read(start, change.after);
        // The old bytes come from the file, since the cache holds the new ones. A stretch that
        // starts past the old end leaves them empty, which undoChanges() relies on.
        if (start < m_sizeOnDisk)
            change.before = m_file->readText(start, std::min(end, m_sizeOnDisk) - start);
        result.changes.push_back(std::move(change));
    }
    return result;
}

} // namespace xbase
