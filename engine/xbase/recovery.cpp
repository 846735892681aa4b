#include "engine/xbase/recovery.h"

#include "engine/xbase/bytes.h"
#include "engine/xbase/journal.h"
#include "engine/xbase/restore_points.h"

#include <algorithm>

namespace xbase {
namespace {

namespace fs = std::filesystem;

struct Evidence {
    /// A whole page is as the commit wanted it.
    bool ours = false;
    /// Something is not as the commit wanted it.
    bool unfinished = false;
    /// Something is neither as it was nor as the commit wanted it.
    bool foreign = false;
};

struct LockedFile {
    const FileChanges *changes;
    std::unique_ptr<File> file;
    std::unique_ptr<RangeLock> lock;
};

std::string_view pageOf(std::string_view bytes, std::size_t start)
{
    return bytes.substr(std::min(start, bytes.size()), pageSize);
}

/// A page that was being written at the end holds some of each; new space may still be zeros.
bool isTorn(std::string_view now, std::string_view before, std::string_view after)
{
    for (std::size_t at = 0; at < now.size(); ++at) {
        if (now[at] != after[at] && now[at] != (at < before.size() ? before[at] : '\0'))
            return false;
    }
    return true;
}

void examinePages(const FileChanges &changes, File &file, Evidence &evidence)
{
    const std::uint64_t size = file.size();
    evidence.foreign |= size < changes.sizeBefore || size > changes.sizeAfter;
    if (size < changes.sizeBefore)
        return;
    for (const Change &change : changes.changes) {
        const std::string bytes = file.readText(change.offset, change.after.size());
        for (std::size_t start = 0; start < change.after.size(); start += pageSize) {
            const std::string_view now = pageOf(bytes, start);
            const std::string_view before = pageOf(change.before, start);
            const std::string_view after = pageOf(change.after, start);
            evidence.ours |= now == after && after != before;
            evidence.unfinished |= now != after;
            evidence.foreign |= !isTorn(now, before, after);
        }
    }
}

bool sameBytes(File &a, File &b, std::uint64_t start, std::uint64_t end)
{
    for (constexpr std::uint64_t block = 1 << 20; start < end; start += block) {
        const std::size_t length = std::min(block, end - start);
        if (a.readText(start, length) != b.readText(start, length))
            return false;
    }
    return true;
}

/// Whether the pages that the commit left alone differ from the restore point's.
bool changedElsewhere(const LockedFile &locked, const Journal &journal, FileSystem &fileSystem)
{
    const FileChanges &changes = *locked.changes;
    const auto path = pathFromText(journal.restorePoint) / pathFromText(changes.fileName);
    if (std::error_code ignored; journal.restorePoint.empty() || !fs::is_regular_file(path, ignored))
        return false;
    const auto copy = fileSystem.open(path, OpenMode::Read);
    std::uint64_t start = 0;
    for (const Change &change : changes.changes) {
        if (!sameBytes(*locked.file, *copy, start, std::min(change.offset, changes.sizeBefore)))
            return true;
        start = change.offset + change.after.size();
    }
    return !sameBytes(*locked.file, *copy, start, changes.sizeBefore);
}

/// Once its batch is rolled back, the batch's point is one of nothing. Only a point in a folder of this folder's own,
/// that holds what the batch changed as it was before, is taken for the batch's. Gives it as the note names it.
std::optional<std::string> ownPointOf(const Journal &journal, Folder &folder)
{
    const fs::path point = pathFromText(journal.restorePoint);
    std::error_code unknown;
    if (journal.restorePoint.empty() || !fs::equivalent(point.parent_path().parent_path(), folder.path(), unknown))
        return std::nullopt;
    try {
        if (holdsBefore(point, journal.files, folder.fileSystem()))
            return pathText(point.parent_path().filename() / point.filename());
    } catch (const std::exception &) {
        // Unread, it may be any other point: it stays.
    }
    return std::nullopt;
}

/// The points that the note names: folders two levels down, never anywhere else whatever the note holds.
std::vector<std::string> notedPoints(Folder &folder)
{
    std::vector<std::string> points;
    const auto path = folder.find(discardNoteName);
    if (!path)
        return points;
    const auto note = folder.open(*path, OpenMode::Read);
    std::string text = note->readText(0, std::min<std::uint64_t>(note->size(), 1 << 16));
    for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        const fs::path point = pathFromText(std::string_view(text).substr(start, end - start));
        const std::vector<fs::path> parts(point.begin(), point.end());
        const auto plain = [](const fs::path &part) { return part != "." && part != ".." && part.has_filename(); };
        if (!point.has_root_path() && parts.size() == 2 && std::ranges::all_of(parts, plain))
            points.push_back(pathText(point));
    }
    return points;
}

/// Durably: the note names the points, or goes where none is left. A note that cannot be written leaves the points
/// as they are, one too many at worst: it must not keep the tables from being read.
void notePoints(Folder &folder, const std::vector<std::string> &points)
{
    FileSystem &fileSystem = folder.fileSystem();
    try {
        if (const auto old = folder.find(discardNoteName))
            fileSystem.remove(*old);
        if (!points.empty()) {
            std::string text;
            for (const std::string &point : points)
                text.append(point).append("\n");
            const auto note = fileSystem.open(folder.path() / discardNoteName, OpenMode::CreateNew);
            note->write(0, text);
            note->flush();
        }
        fileSystem.flushFolder(folder.path());
    } catch (const Error &) {
        // Tried again by the next roll-back, or left.
    }
    folder.list();
}

/// Gives those that are still there.
std::vector<std::string> discardPoints(const std::vector<std::string> &points, Folder &folder)
{
    std::vector<std::string> left;
    for (const std::string &name : points) {
        const fs::path point = folder.path() / pathFromText(name);
        try {
            if (std::error_code unknown; fs::exists(point, unknown) || unknown) {
                discardPoint(point);
                folder.fileSystem().flushFolder(point.parent_path());
            }
        } catch (const std::exception &) {
            left.push_back(name);
        }
    }
    return left;
}

/// Gives whether the commit was rolled back.
bool settle(const Journal &journal, Folder &folder)
{
    Evidence evidence;
    std::vector<LockedFile> files;
    for (const FileChanges &changes : journal.files) {
        const auto path = folder.find(changes.fileName);
        const std::string name = upperAscii(changes.fileName);
        if (!path || !(name.ends_with(".DBF") || name.ends_with(".CDX"))) {
            evidence.foreign = true;
            continue;
        }
        auto file = folder.open(*path, OpenMode::Write);
        auto lock = std::make_unique<RangeLock>(*file, *path, name.ends_with(".DBF") ? tableLock : indexLock,
                                                LockKind::Exclusive, folder.waiter());
        files.push_back({&changes, std::move(file), std::move(lock)});
    }
    for (const LockedFile &locked : files) {
        examinePages(*locked.changes, *locked.file, evidence);
        evidence.foreign = evidence.foreign || changedElsewhere(locked, journal, folder.fileSystem());
    }

    if (evidence.foreign && evidence.ours && evidence.unfinished) {
        throw RecoveryError("การบันทึกครั้งก่อนค้างอยู่ และมีโปรแกรมอื่นแก้ไขข้อมูลหลังจากนั้น จึงย้อนกลับให้เองไม่ได้ "
                            "กรุณากู้คืนข้อมูลจากจุดสำรอง " +
                            journal.restorePoint + " ก่อนบันทึกรายการใหม่");
    }
    const bool rollsBack = evidence.unfinished && !evidence.foreign;
    for (const LockedFile &locked : files) {
        if (rollsBack)
            undoChanges(*locked.changes, *locked.file);
        else
            locked.file->flush();
    }
    return rollsBack;
}

} // namespace

void recover(Folder &folder)
{
    std::vector<std::string> points = notedPoints(folder);
    if (const auto path = folder.find(journalName)) {
        if (const auto journal = Journal::readFrom(*folder.open(*path, OpenMode::Read));
            journal && settle(*journal, folder)) {
            // Noted before the journal goes, which alone names it: until it is gone, each run tries again.
            if (auto point = ownPointOf(*journal, folder); point && std::ranges::find(points, *point) == points.end()) {
                points.push_back(*std::move(point));
                notePoints(folder, points);
            }
        }
        folder.fileSystem().remove(*path);
        folder.fileSystem().flushFolder(folder.path());
    }
    if (folder.find(discardNoteName)) {
        if (const std::vector<std::string> left = discardPoints(points, folder); left != points || left.empty())
            notePoints(folder, left);
    }
    folder.list();
}

} // namespace xbase
