// No write without a restore point: copies of the tables in mv_backup/yyyyMMddHHmmss, which the app can put back.
#pragma once

#include "engine/xbase/database.h"

#include <future>
#include <optional>
#include <set>

namespace jobs {

/// A point in the making. Each table is copied from its first change on, while the work goes on: until the commit its
/// files are as they were. Unless it is put in place, it leaves nothing behind.
class RestorePoint {
public:
    RestorePoint(xbase::Database &database, xbase::FileSystem &fileSystem);
    ~RestorePoint();
    RestorePoint(const RestorePoint &) = delete;
    RestorePoint &operator=(const RestorePoint &) = delete;

    /// Starts copying the table's files, unless that has begun.
    void keep(const std::string &table);
    /// Of these tables exactly: copies what is missing, waits for every copy, and names the point's folder.
    void finish(const std::vector<std::string> &tables);
    /// Where a finished point is put in place. A point is complete or absent, and never replaces another.
    const std::filesystem::path &path() const { return m_path; }
    /// Moves the finished point into the user's sight, once.
    void putInPlace();

private:
    std::filesystem::path points() const;
    std::filesystem::path draft() const;
    void start();
    void waitForCopies();

    xbase::Database &m_database;
    xbase::FileSystem &m_fileSystem;
    std::set<std::string> m_kept;
    std::vector<std::future<void>> m_copies;
    std::filesystem::path m_path;
    bool m_started = false;
    bool m_inPlace = false;
};

/// Copies the tables' files into a new point and gives its folder. The database must be open for writing.
std::filesystem::path makeRestorePoint(xbase::Database &database, const std::vector<std::string> &tables,
                                       xbase::FileSystem &fileSystem);

/// Finishes the point with every changed table and `alsoKept`, then commits: the point is put in place once the
/// journal names it. Gives the point's folder. Without changes it does nothing and gives none, and a commit that fails
/// with the tables as they were (a lock, a journal that could not be written) takes its point away.
std::optional<std::filesystem::path> commitWithRestorePoint(xbase::Database &database, RestorePoint &point,
                                                            const std::vector<std::string> &alsoKept);

/// The words that end a failure after which the tables may hold the batch: a second import could double it.
std::string mayBeSavedUnder(const std::filesystem::path &point);

/// The point of the last commit that this thread made since it last asked, which may hold the tables as they were
/// before it. None where nothing was committed.
std::optional<std::filesystem::path> takeCommittedPoint();

enum class SetupStep { First, Further };

/// A set-up is one job and then one more for each row of a workbook, hundreds within seconds. Their points would bury
/// all others, so only the one from before the set-up is kept: a further step gives up its own once it has committed,
/// unless something else has changed the set-up's tables since the step before it.
void commitSetup(xbase::Database &database, SetupStep step, xbase::FileSystem &fileSystem);

} // namespace jobs
