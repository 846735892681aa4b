/*
 * Opens tables on demand, keeps their changes in memory and puts them on the disk as one step. The
 * constructor tries to settle an unfinished commit before a table is read; findTable then gives
 * each table its pagers and, if it may change, a lock and the shared undo log on which Savepoint
 * works. commit passes the changed pagers to writeWithJournal, which undoes its writes on an
 * error. After success or failure, commit tries to reload those tables, so that memory follows the
 * disk.
 */
#include "engine/xbase/database.h"

#include "engine/xbase/bytes.h"
#include "engine/xbase/journal.h"
#include "engine/xbase/recovery.h"
#include "engine/xbase/table_files.h"

#include <list>
#include <optional>
#include <set>
#include <utility>

namespace xbase {
namespace {

namespace fs = std::filesystem;

/// For steps whose failure the next run makes good, and which must not hide the outcome of the commit.
template <typename Work>
void ifPossible(Work work)
{
    try {
        work();
    } catch (const Error &) {
        // Left to the next run.
    }
}

void writeWithJournal(Folder &folder, const std::vector<Pager *> &pagers, const fs::path &restorePoint,
                      const std::function<void()> &putPointInPlace)
{
    Journal journal{restorePoint.empty() ? "" : pathText(fs::absolute(restorePoint))};
    for (Pager *pager : pagers)
        journal.files.push_back(pager->changes());

    FileSystem &fileSystem = folder.fileSystem();
    const fs::path journalPath = folder.path() / journalName;
    // Outside the try: if a journal is there already, the roll-back below must not remove it.
    auto journalFile = fileSystem.open(journalPath, OpenMode::CreateNew);
    std::size_t touched = 0;
    try {
        // The pointer that exchange returns dies with this statement, so the journal is closed
        // before it is removed, even when writing it throws.
        journal.writeTo(*std::exchange(journalFile, nullptr));
        // Without the journal's name on the disk, a crash could leave changed tables and nothing
        // to undo them by.
        fileSystem.flushFolder(folder.path());
        if (putPointInPlace)
            putPointInPlace();
        while (touched < pagers.size()) {
            // Counted before it is written, so that a file that fails halfway is undone too: an
            // error at the third leaves touched at 3, and files 0 to 2 are restored.
            const std::size_t next = touched++;
            applyChanges(journal.files[next], pagers[next]->file());
        }
        fileSystem.remove(journalPath);
    } catch (const Error &) {
        // An error in here skips the removal, so the journal stays for the next opening to roll
        // back.
        ifPossible([&] {
            for (std::size_t each = 0; each < touched; ++each)
                undoChanges(journal.files[each], pagers[each]->file());
            fileSystem.remove(journalPath);
        });
        throw;
    }
    // The tables are written by now, so a failed flush must not report the commit as failed.
    ifPossible([&] { fileSystem.flushFolder(folder.path()); });
}

} // namespace

// Fields are destroyed from the last to the first, so the tables go before the undo log, the lock
// and the folder that they use.
struct Database::State {
    Folder folder;
    /// Held by a writer only.
    std::unique_ptr<FolderLock> lock;
    UndoLog undoLog;
    std::map<std::string, std::unique_ptr<Table>, std::less<>> tables;
    /// None where every table may change.
    std::optional<std::set<std::string, std::less<>>> writable;
    // Only a view: the caller's array has to outlive the last opening of a table.
    std::span<const std::pair<std::string_view, std::string_view>> requiredFields;
    std::function<void(const std::string &)> firstChange;
};

Database::Database(const fs::path &folder, Access access, FileSystem &fileSystem)
    : m_state(std::make_unique<State>(Folder(folder, fileSystem)))
{
    std::unique_ptr<FolderLock> lock;
    if (access == Access::Read && !m_state->folder.find(journalName)) {
        // Points noted for removal wait for a run that finds the folder free: a reader never waits for them.
        if (!m_state->folder.find(discardNoteName) || !(lock = fileSystem.tryLockFolder(folder)))
            return;
    } else {
        lock = m_state->folder.lock();
    }
    // Listed under the lock, since another engine may have changed the folder before it was
    // granted.
    m_state->folder.list();
    try {
        recover(m_state->folder);
    } catch (const RecoveryError &) {
        if (access == Access::Write)
            throw;
    }
    if (access == Access::Write)
        m_state->lock = std::move(lock);
}

Database::~Database() = default;

const fs::path &Database::folder() const
{
    return m_state->folder.path();
}

bool Database::hasTable(std::string_view name) const
{
    return m_state->folder.find(std::string(name) + ".DBF").has_value();
}

std::vector<std::string> Database::tableNames() const
{
    std::vector<std::string> names;
    for (const auto &[name, path] : m_state->folder.files()) {
        if (name.ends_with(".DBF"))
            names.push_back(name.substr(0, name.rfind('.')));
    }
    return names;
}

Table &Database::table(std::string_view name)
{
    if (Table *found = findTable(name))
        return *found;
    throw MissingTableError("ไม่พบตาราง " + upperAscii(name) + ".DBF ในโฟลเดอร์ข้อมูล");
}

Table *Database::findTable(std::string_view name)
{
    const std::string upperName = upperAscii(name);
    if (const auto open = m_state->tables.find(upperName); open != m_state->tables.end())
        return open->second.get();
    Folder &folder = m_state->folder;
    const auto path = folder.find(upperName + ".DBF");
    if (!path)
        return nullptr;

    // Without writeOnly a writer may change every table; with it, an unlisted table is opened like
    // a reader's, with no lock and no undo log.
    const bool writes = m_state->lock && (!m_state->writable || m_state->writable->contains(upperName));
    const OpenMode mode = writes ? OpenMode::Write : OpenMode::Read;
    UndoLog *undoLog = writes ? &m_state->undoLog : nullptr;
    TableFiles files{std::make_unique<Pager>(folder.open(*path, mode), *path, undoLog), nullptr, &folder.waiter()};
    if (writes) {
        // The observer is looked up at the change, not now, so it may be set after the table is
        // opened.
        files.beforeFirstChange = [state = m_state.get(), upperName] {
            if (state->firstChange)
                state->firstChange(upperName);
        };
        files.lock =
            std::make_unique<RangeLock>(files.rows->file(), *path, tableLock, LockKind::Exclusive, folder.waiter());
        // What was read before the lock was granted may be out of date.
        files.rows->reload();
    }
    if (const auto indexPath = folder.find(upperName + ".CDX"))
        files.index = std::make_unique<Pager>(folder.open(*indexPath, mode), *indexPath, undoLog);
    auto table = std::make_unique<Table>(upperName, std::move(files), undoLog);
    if (table->layout().hasMemo() && !folder.find(upperName + ".FPT"))
        throw formatError(upperName, "ไม่พบไฟล์ " + upperName + ".FPT ที่ส่วนหัวของตารางระบุว่ามี");
    for (const auto &[tableName, field] : m_state->requiredFields) {
        if (tableName == upperName && !table->field(field))
            throw formatError(upperName, "ไม่มีฟิลด์ " + std::string(field));
        if (tableName == upperName && table->field(field).type != 'C')
            throw formatError(upperName, "ฟิลด์ " + std::string(field) + " ไม่ใช่ตัวอักษร");
    }
    // Kept only after the checks have passed, so a table that fails them is opened afresh at the
    // next call. The map holds pointers, so a Table stays put as others are added.
    return m_state->tables.emplace(upperName, std::move(table)).first->second.get();
}

void Database::writeOnly(const std::vector<std::string> &names)
{
    if (!m_state->tables.empty())
        throw std::logic_error("Tables are open already");
    // An empty set, unlike none, lets no table change.
    m_state->writable.emplace();
    for (const std::string &name : names)
        m_state->writable->insert(upperAscii(name));
}

std::vector<fs::path> Database::filesOf(std::string_view name) const
{
    std::vector<fs::path> paths;
    for (const char *extension : {".DBF", ".CDX", ".FPT"}) {
        if (const auto path = m_state->folder.find(std::string(name) + extension))
            paths.push_back(*path);
    }
    return paths;
}

void Database::requireFields(std::span<const std::pair<std::string_view, std::string_view>> fields)
{
    m_state->requiredFields = fields;
}

void Database::onFirstChange(std::function<void(const std::string &table)> observer)
{
    m_state->firstChange = std::move(observer);
}

std::vector<std::string> Database::changedTables() const
{
    std::vector<std::string> names;
    for (const auto &[name, table] : m_state->tables) {
        if (table->m_files->rows->hasChanges())
            names.push_back(name);
    }
    return names;
}

void Database::commit(const fs::path &restorePoint, const std::function<void()> &putPointInPlace)
{
    if (m_state->undoLog.inSavepoint() || m_state->undoLog.halfDone)
        throw std::logic_error("A commit amid a change");
    const std::vector<std::string> names = changedTables();
    if (names.empty())
        return;
    const auto dropPending = [&] {
        for (const std::string &name : names)
            table(name).reload();
    };
    try {
        std::vector<Pager *> pagers;
        // A list never moves its elements as it grows. The locks last until the tables are written
        // and end with this block, before the reload.
        std::list<RangeLock> indexLocks;
        for (const std::string &name : names) {
            // Stamps are changes as well, so they must be made before writeWithJournal collects
            // the changes.
            table(name).stampHeaders();
            const TableFiles &files = *table(name).m_files;
            pagers.push_back(files.rows.get());
            if (Pager *index = files.index.get(); index && index->hasChanges()) {
                indexLocks.emplace_back(index->file(), index->path(), indexLock, LockKind::Exclusive, *files.waiter);
                pagers.push_back(index);
            }
        }
        writeWithJournal(m_state->folder, pagers, restorePoint, putPointInPlace);
    } catch (const Error &) {
        ifPossible(dropPending);
        throw;
    }
    ifPossible(dropPending);
}

// Sessions on one database share these locks and hold only a reference, so the database must
// outlive them.
ReadSession::ReadSession(Database &database) : m_locks(database.m_state->folder.waiter().keptReadLocks())
{
    m_locks.begin();
}

ReadSession::~ReadSession()
{
    m_locks.end();
}

Savepoint::Savepoint(Database &database) : m_log(&database.m_state->undoLog)
{
    m_log->begin();
}

Savepoint::~Savepoint()
{
    if (m_log)
        m_log->rollBack();
}

void Savepoint::release()
{
    // With m_log null the destructor takes nothing back, and a second release does nothing.
    if (m_log)
        std::exchange(m_log, nullptr)->keep();
}

} // namespace xbase
