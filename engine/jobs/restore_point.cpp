#include "engine/jobs/restore_point.h"

#include "engine/xbase/journal.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace fs = std::filesystem;

namespace jobs {

namespace {

void copyDurably(const fs::path &from, const fs::path &to, xbase::FileSystem &fileSystem, std::span<char> buffer)
{
    const auto source = fileSystem.open(from, xbase::OpenMode::Read);
    const auto copy = fileSystem.open(to, xbase::OpenMode::CreateNew);
    // Never past the end: on Windows that is where the locks are, and they block reads.
    for (std::uint64_t offset = 0, size = source->size(); offset < size;) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - offset));
        if (source->read(offset, buffer.first(wanted)) != wanted)
            throw xbase::IoError("อ่านไฟล์ " + xbase::pathText(from) + " ได้ไม่ครบ");
        copy->write(offset, {buffer.data(), wanted});
        offset += wanted;
    }
    copy->flush();
}

/// Named by the local time, or by the first later second that has no point yet.
fs::path freePoint(const fs::path &points)
{
    for (std::time_t moment = std::time(nullptr);; ++moment) {
        std::array<char, 32> name{};
        std::strftime(name.data(), name.size(), "%Y%m%d%H%M%S", std::localtime(&moment));
        if (!fs::exists(points / name.data()))
            return points / name.data();
    }
}

} // namespace

fs::path makeRestorePoint(xbase::Database &database, const std::vector<std::string> &tables,
                          xbase::FileSystem &fileSystem)
{
    const fs::path points = database.folder() / "mv_backup";
    // The app takes any folder with tables directly in it for a point, so this one grows a level deeper.
    const fs::path workshop = points / "unfinished";
    const fs::path draft = workshop / "point";
    std::error_code ignored;
    try {
        fs::remove_all(workshop);
        fs::create_directories(draft);
        std::vector<char> buffer(1 << 20);
        for (const std::string &table : tables) {
            for (const fs::path &file : database.filesOf(table))
                copyDurably(database.folder() / file.filename(), draft / file.filename(), fileSystem, buffer);
        }
        fileSystem.flushFolder(draft);

        const fs::path point = freePoint(points);
        fs::rename(draft, point);
        fs::remove(workshop, ignored);
        fileSystem.flushFolder(points);
        return point;
    } catch (...) {
        fs::remove_all(workshop, ignored);
        throw;
    }
}

void commitWithRestorePoint(xbase::Database &database, const std::vector<std::string> &alsoKept,
                            xbase::FileSystem &fileSystem)
{
    std::vector<std::string> tables = database.changedTables();
    if (tables.empty())
        return;
    for (const std::string &name : alsoKept) {
        // Opening a table locks it, so that its copy is of one moment.
        const xbase::Table *table = database.findTable(name);
        if (table && std::ranges::find(tables, table->name()) == tables.end())
            tables.push_back(table->name());
    }
    const fs::path point = makeRestorePoint(database, tables, fileSystem);
    try {
        database.commit(point);
    } catch (const xbase::IoError &error) {
        if (std::error_code unknown; !fs::exists(database.folder() / xbase::journalName, unknown) && !unknown)
            throw;
        // Not even the undoing got through. The next run settles it either way, so a second import could double it.
        throw xbase::IoError(error.what() +
                             (" รายการอาจถูกบันทึกไปแล้ว กรุณาตรวจสอบก่อนบันทึกซ้ำ หรือกู้คืนจากจุดสำรอง " + xbase::pathText(point)));
    }
}

} // namespace jobs
