// A folder of FoxPro tables, and the transaction on it.
//
//     Database db(folder, Access::Write);
//     for (const Job &job : jobs) {
//         Savepoint savepoint(db);
//         ...                                   // A throw takes back this job alone.
//         savepoint.release();
//     }
//     db.commit(point, putPointInPlace);        // Copies of the tables that change, as they were.
//
// 1. No file is touched before commit(). A database that is destroyed without one leaves the folder as it was.
// 2. A writer holds the folder against other engines, and FoxPro's file lock on each table from its first use, so
//    what it has read stays true until it is destroyed. All waiting for locks together lasts under two seconds.
//    Once told which tables it changes, it opens every other as FoxPro's readers do, without a lock.
// 3. The journal is on the disk before the first byte of a table changes, and is removed only after the last one is.
// 4. Opening a folder rolls an unfinished commit back, unless the tables have been written to or restored since, and
//    removes the restore point of a commit that it rolls back.
// 5. Apart from that, a reader changes nothing and keeps no lock.
#pragma once

#include "engine/xbase/file.h"
#include "engine/xbase/table.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace xbase {

enum class Access { Read, Write };

class KeptReadLocks;

class Database {
public:
    /// Throws IoError without the folder, LockError, and for a writer RecoveryError.
    Database(const std::filesystem::path &folder, Access access, FileSystem &fileSystem = nativeFileSystem());
    ~Database();

    const std::filesystem::path &folder() const;

    // Table names have no extension and are matched without regard to case. They are never paths.
    bool hasTable(std::string_view name) const;
    std::vector<std::string> tableNames() const;
    /// Opens the table on first use; it lives as long as the database. Throws MissingTableError.
    Table &table(std::string_view name);
    /// Null where the folder has no such table.
    Table *findTable(std::string_view name);
    /// For a writer, before it opens any table: the only tables that it may change. It locks those as it opens them,
    /// and opens every other without a lock, as FoxPro's readers do; a change to one of those is a logic error.
    void writeOnly(const std::vector<std::string> &names);

    /// Those of the table's .dbf, .cdx and .fpt that exist, as the folder spells them.
    std::vector<std::filesystem::path> filesOf(std::string_view name) const;

    /// Fields without which a table is taken for damaged, by table, such as {"ARMAS", "CUSCOD"}. For the tables that
    /// are opened after.
    void requireFields(std::span<const std::pair<std::string_view, std::string_view>> fields);

    /// Told a table's name once, at its first change, before that is checked or made. Its files stay as they are on
    /// the disk until the commit, so they can be copied meanwhile.
    void onFirstChange(std::function<void(const std::string &table)> observer);

    /// The tables that commit() would write to.
    std::vector<std::string> changedTables() const;

    /// Puts every change on the disk, or throws with the tables as they were; either way no change is pending
    /// afterwards. `restorePoint` is the folder that holds copies of the changed tables' files, if there is one.
    /// `putPointInPlace` moves them there once the journal names it, before any table changes: so a point is offered
    /// only where a roll-back after a crash would take it away again. Without changes neither is used.
    void commit(const std::filesystem::path &restorePoint = {}, const std::function<void()> &putPointInPlace = {});

private:
    friend class Savepoint;
    friend class ReadSession;
    struct State;

    std::unique_ptr<State> m_state;
};

/// While it lives, an index that is read without its table's lock stays locked for reading from one lookup to the
/// next, rather than being locked again for each, and is let go before the engine waits for any lock. Express waits
/// for it to write, so sessions nest: one for a batch, and within it one for each job, at whose end the locks are let
/// go once they have been kept for a tenth of a second.
class ReadSession {
public:
    explicit ReadSession(Database &database);
    ~ReadSession();
    ReadSession(const ReadSession &) = delete;
    ReadSession &operator=(const ReadSession &) = delete;

private:
    KeptReadLocks &m_locks;
};

/// Takes back every change made during its life, unless it is released. Savepoints nest.
class Savepoint {
public:
    explicit Savepoint(Database &database);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    /// Keeps the changes.
    void release();

private:
    UndoLog *m_log;
};

} // namespace xbase
