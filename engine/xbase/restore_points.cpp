/*
 * Retires a restore point by way of a scratch folder beside it, and compares a point's copies,
 * size first and then bytes, with what a set of changes replaced.
 */
#include "engine/xbase/restore_points.h"

namespace xbase {

namespace fs = std::filesystem;

fs::path workshopOf(const fs::path &points)
{
    return points / "unfinished";
}

void discardPoint(const fs::path &point)
{
    const fs::path workshop = workshopOf(point.parent_path());
    // What lies there is left from a point that was never put in place.
    fs::remove_all(workshop);
    fs::create_directory(workshop);
    // An error up to here leaves the point whole in its old place.
    fs::rename(point, workshop / "point");
    fs::remove_all(workshop);
}

bool holdsBefore(const fs::path &point, const std::vector<FileChanges> &files, FileSystem &fileSystem)
{
    for (const FileChanges &changes : files) {
        const fs::path path = point / pathFromText(changes.fileName);
        if (std::error_code unknown; !fs::is_regular_file(path, unknown))
            return false;
        const auto copy = fileSystem.open(path, OpenMode::Read);
        if (copy->size() != changes.sizeBefore)
            return false;
        for (const Change &change : changes.changes) {
            // `before` stops at the old end of the file, so pages that the changes added are not
            // compared.
            if (copy->readText(change.offset, change.before.size()) != change.before)
                return false;
        }
    }
    return true;
}

} // namespace xbase
