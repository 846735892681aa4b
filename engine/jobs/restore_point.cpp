#include "engine/jobs/restore_point.h"

#include "common/calendar.h"
#include "common/may_be_saved.h"
#include "engine/xbase/journal.h"
#include "engine/xbase/restore_points.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <fstream>
#include <utility>

namespace fs = std::filesystem;

namespace jobs {

namespace {

thread_local std::optional<fs::path> committedPoint;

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
        const std::tm local = common::localTime(moment);
        std::strftime(name.data(), name.size(), "%Y%m%d%H%M%S", &local);
        if (!fs::exists(points / name.data()))
            return points / name.data();
    }
}

/// For a point that no change needs: at worst it stays, complete, one point too many.
void discardIfPossible(const fs::path &point)
{
    try {
        xbase::discardPoint(point);
    } catch (const std::exception &) {
        // Kept.
    }
}

void commitUnder(RestorePoint &point, xbase::Database &database)
{
    try {
        // Before the first table changes: from then on the tables may hold the commit.
        database.commit(point.path(), [&] {
            point.putInPlace();
            committedPoint = point.path();
        });
    } catch (const xbase::Error &error) {
        std::error_code unknown;
        if (!fs::exists(database.folder() / xbase::journalName, unknown) && !unknown) {
            // The tables are as they were, so the point would only crowd the list that the user restores from.
            committedPoint.reset();
            discardIfPossible(point.path());
            throw;
        }
        if (!dynamic_cast<const xbase::IoError *>(&error))
            throw;
        // Not even the undoing got through. The next run settles it either way.
        throw xbase::IoError(error.what() + mayBeSavedUnder(point.path()));
    }
}

/// Of the tables as they are on the disk.
std::size_t fingerprint(const xbase::Database &database, const std::vector<std::string> &tables,
                        xbase::FileSystem &fileSystem)
{
    std::string bytes;
    for (const std::string &table : tables) {
        for (const fs::path &name : database.filesOf(table)) {
            const auto file = fileSystem.open(database.folder() / name.filename(), xbase::OpenMode::Read);
            bytes += file->readText(0, file->size());
        }
    }
    return std::hash<std::string>()(bytes);
}

/// The point of a set-up whose last step was within a minute and left the tables with this fingerprint.
std::optional<fs::path> pointNotedIn(const fs::path &note, std::size_t tables)
{
    std::string name;
    std::size_t noted = 0;
    std::error_code unknown;
    if (!(std::ifstream(note) >> name >> noted) || noted != tables || name.find_first_not_of("0123456789") != name.npos)
        return std::nullopt;
    const fs::path point = note.parent_path() / name;
    const bool recent = fs::last_write_time(note, unknown) > fs::file_time_type::clock::now() - std::chrono::minutes(1);
    return recent && fs::is_directory(point, unknown) ? std::optional(point) : std::nullopt;
}

} // namespace

RestorePoint::RestorePoint(xbase::Database &database, xbase::FileSystem &fileSystem)
    : m_database(database), m_fileSystem(fileSystem)
{
    m_database.onFirstChange([this](const std::string &table) { keep(table); });
}

RestorePoint::~RestorePoint()
{
    m_database.onFirstChange(nullptr);
    for (std::future<void> &copy : m_copies) {
        if (copy.valid())
            copy.wait();
    }
    std::error_code ignored;
    if (m_started && !m_inPlace)
        fs::remove_all(xbase::workshopOf(points()), ignored);
}

fs::path RestorePoint::points() const
{
    return m_database.folder() / "mv_backup";
}

fs::path RestorePoint::draft() const
{
    return xbase::workshopOf(points()) / "point";
}

void RestorePoint::start()
{
    if (std::exchange(m_started, true))
        return;
    fs::remove_all(xbase::workshopOf(points()));
    fs::create_directories(draft());
}

void RestorePoint::keep(const std::string &table)
{
    if (!m_path.empty())
        throw std::logic_error("The restore point is finished");
    if (!m_kept.insert(table).second)
        return;
    start();
    std::vector<fs::path> files = m_database.filesOf(table);
    m_copies.push_back(std::async(std::launch::async, [this, files = std::move(files), to = draft()] {
        std::vector<char> buffer(1 << 20);
        for (const fs::path &file : files)
            copyDurably(m_database.folder() / file.filename(), to / file.filename(), m_fileSystem, buffer);
    }));
}

void RestorePoint::waitForCopies()
{
    std::exception_ptr failure;
    for (std::future<void> &copy : m_copies) {
        try {
            copy.get();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    m_copies.clear();
    if (failure)
        std::rethrow_exception(failure);
}

void RestorePoint::finish(const std::vector<std::string> &tables)
{
    start();
    for (const std::string &table : tables)
        keep(table);
    waitForCopies();
    // Those that changed only in jobs that were taken back.
    for (const std::string &table : m_kept) {
        if (std::ranges::find(tables, table) == tables.end()) {
            for (const fs::path &file : m_database.filesOf(table))
                fs::remove(draft() / file.filename());
        }
    }
    m_fileSystem.flushFolder(draft());
    m_path = freePoint(points());
}

void RestorePoint::putInPlace()
{
    if (m_path.empty())
        throw std::logic_error("The restore point is not finished");
    if (m_inPlace)
        return;
    try {
        fs::rename(draft(), m_path);
    } catch (const fs::filesystem_error &error) {
        throw xbase::ioError(m_path, error.code().message());
    }
    m_inPlace = true;
    std::error_code ignored;
    fs::remove(xbase::workshopOf(points()), ignored);
    m_fileSystem.flushFolder(points());
}

fs::path makeRestorePoint(xbase::Database &database, const std::vector<std::string> &tables,
                          xbase::FileSystem &fileSystem)
{
    RestorePoint point(database, fileSystem);
    point.finish(tables);
    point.putInPlace();
    return point.path();
}

std::optional<fs::path> commitWithRestorePoint(xbase::Database &database, RestorePoint &point,
                                               const std::vector<std::string> &alsoKept)
{
    std::vector<std::string> tables = database.changedTables();
    if (tables.empty())
        return std::nullopt;
    for (const std::string &name : alsoKept) {
        // Opening a table that the batch writes locks it, so that its copy is of one moment. One that it only reads is
        // copied as FoxPro's readers see it.
        const xbase::Table *table = database.findTable(name);
        if (table && std::ranges::find(tables, table->name()) == tables.end())
            tables.push_back(table->name());
    }
    point.finish(tables);
    commitUnder(point, database);
    return point.path();
}

std::optional<fs::path> takeCommittedPoint()
{
    return std::exchange(committedPoint, std::nullopt);
}

std::string mayBeSavedUnder(const fs::path &point)
{
    return " " + std::string(common::mayBeSaved) + xbase::pathText(point);
}

void commitSetup(xbase::Database &database, SetupStep step, xbase::FileSystem &fileSystem)
{
    std::vector<std::string> tables = {"ISINFO", "ISPRD", "GLACC", "BKMAS"};
    std::erase_if(tables, [&](const std::string &name) { return !database.findTable(name); });
    const fs::path note = database.folder() / "mv_backup" / "setup.txt";

    const auto shared =
        step == SetupStep::Further ? pointNotedIn(note, fingerprint(database, tables, fileSystem)) : std::nullopt;
    // Even a further step has its own point until it is done: recovery compares the tables with it.
    RestorePoint own(database, fileSystem);
    own.finish(shared ? database.changedTables() : tables);
    commitUnder(own, database);
    // Where nothing changed, the commit did not put it there; the steps after this one may share it.
    own.putInPlace();

    try {
        if (shared) {
            xbase::discardPoint(own.path());
            committedPoint = shared;
        }
        const std::size_t tablesNow = fingerprint(database, tables, fileSystem);
        std::ofstream(note) << shared.value_or(own.path()).filename().string() << ' ' << tablesNow;
    } catch (const std::runtime_error &) {
        // The job is done. At worst there is one point more than was needed.
    }
}

} // namespace jobs
