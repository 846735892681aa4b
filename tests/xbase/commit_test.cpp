/*
 * Checks that a batch over two tables is written wholly or not at all. A batch is made to fail or
 * die at a chosen file operation, the folder is opened again, and its snapshot is compared with
 * the one from before. Opening a Database is what rolls back a batch that died, so many lines open
 * one and drop it at once for that effect alone. The later tests cover restore points, files
 * restored by hand, and locks between writers.
 */
#include "engine/xbase/journal.h"
#include "tests/xbase/faulty_file_system.h"
#include "tests/xbase/fixture.h"

#include <cstdio>
#include <thread>

namespace xbase::test {
namespace {

using support::Fault;
using support::FaultyFileSystem;

/// A folder of two tables, an older copy of it, a copy as it is, and a batch that changes both tables.
class Commit : public testing::Test {
protected:
    Commit()
    {
        createBills(m_older.path(), 60);
        createBills(m_older.path(), 3, "OTHER");
        copyFiles(m_older.path(), m_restorePoint.path());
        // Bills from number 500 on set this state apart from the older copy, 140 bills against 60,
        // and leave the numbers from 1000 on free for the batch under test.
        runBatch(m_restorePoint.path(), nativeFileSystem(), 500);
        copyFiles(m_restorePoint.path(), m_folder.path());
        m_before = snapshotOf(m_folder.path());
    }

    // Appends to one table and updates a record of the other, so that a commit has to write both.
    // An empty `restorePoint` stands for m_restorePoint.
    void runBatch(const fs::path &folder, FileSystem &fileSystem, int first = 1000, fs::path restorePoint = {}) const
    {
        Database database(folder, Access::Write, fileSystem);
        addBills(database.table("BILLS"), first, 80);
        Table &other = database.table("OTHER");
        other.update(other.read(2).addNumber("AMOUNT", 5));
        database.commit(restorePoint.empty() ? m_restorePoint.path() : restorePoint);
    }

    /// Leaves the first table written and the second not.
    void dieHalfWay(const fs::path &restorePoint = {})
    {
        // The trial runs on a copy, so that m_folder is still untouched when the same batch runs
        // there and dies.
        const support::TempDir trial;
        copyFiles(m_folder.path(), trial.path());
        FaultyFileSystem watcher;
        runBatch(trial.path(), watcher);
        const auto &operations = watcher.operations();
        // Operations count from 1 but the list from 0: found at index 6, the flush is operation 7.
        // By then both files of BILLS are written and none of OTHER.
        FaultyFileSystem dying(std::ranges::find(operations, "flush BILLS.CDX") - operations.begin() + 1, Fault::Dies);
        EXPECT_THROW(runBatch(m_folder.path(), dying, 1000, restorePoint), support::Died);
    }

    support::TempDir m_older;
    support::TempDir m_restorePoint;
    support::TempDir m_folder;
    // What m_folder holds before the batch, and must hold again after a roll back.
    Snapshot m_before;
};

TEST_F(Commit, FlushesTheJournalBeforeTheTablesAndTheTablesBeforeItGoes)
{
    FaultyFileSystem watcher;
    runBatch(m_folder.path(), watcher);
    auto operations = watcher.operations();
    // Joins neighbouring repeats, so the test fixes the order of the steps but not how many writes
    // a file takes.
    operations.erase(std::unique(operations.begin(), operations.end()), operations.end());
    EXPECT_THAT(operations, ElementsAre("write MORVANE.JNL", "flush MORVANE.JNL", "flush folder", "write BILLS.DBF",
                                        "flush BILLS.DBF", "write BILLS.CDX", "flush BILLS.CDX", "write OTHER.DBF",
                                        "flush OTHER.DBF", "write OTHER.CDX", "flush OTHER.CDX", "remove MORVANE.JNL",
                                        "flush folder"));
}

// Moves the fault one operation further on each pass, from a fresh copy of the tables, until a
// batch ends without reaching it.
TEST_F(Commit, IsWholeOrAbsentWhicheverOperationFails)
{
    runBatch(m_folder.path(), nativeFileSystem());
    const Snapshot after = snapshotOf(m_folder.path());
    for (const Fault fault : {Fault::FailsOnce, Fault::KeepsFailing, Fault::Dies}) {
        for (std::size_t n = 1;; ++n) {
            copyFiles(m_restorePoint.path(), m_folder.path());
            FaultyFileSystem faulty(n, fault);
            bool succeeded = false;
            try {
                runBatch(m_folder.path(), faulty);
                succeeded = true;
            } catch (const IoError &) {
            } catch (const support::Died &) {
            }
            // `n` is now past the batch's last operation, so every step has had its turn with this
            // fault.
            if (!faulty.hasFailed())
                break;
            SCOPED_TRACE(faulty.operations()[n - 1] + ", operation " + std::to_string(n));
            // After a lasting fault or a death, the next opening has to recover. Odd passes open
            // to read and even ones to write, as both must do it.
            if (fault != Fault::FailsOnce)
                Database(m_folder.path(), n % 2 ? Access::Read : Access::Write);

            const Snapshot now = snapshotOf(m_folder.path());
            // A single failure leaves the commit able to undo its work itself, so the outcome must
            // match what it reported, with no opening in between. After the other faults a batch
            // that threw may still be complete, for instance if only a last step was cut off, so
            // either state will do, but no mixture.
            if (succeeded || fault == Fault::FailsOnce)
                ASSERT_TRUE(now == (succeeded ? after : m_before));
            else
                ASSERT_TRUE(now == m_before || now == after);
        }
    }
}

TEST_F(Commit, IsRolledBackEvenIfTheRollBackDiesToo)
{
    dieHalfWay();
    // The folder is not reset between passes: each roll back starts from what the last one left
    // and gets one operation further, so its steps must bear being repeated. The loop ends once
    // the journal is gone.
    for (std::size_t n = 1; fs::exists(m_folder / "MORVANE.JNL"); ++n) {
        FaultyFileSystem dying(n, Fault::Dies);
        EXPECT_THROW(Database(m_folder.path(), Access::Write, dying), support::Died);
    }
    EXPECT_TRUE(snapshotOf(m_folder.path()) == m_before);
}

TEST_F(Commit, IsLeftAloneOnceSomebodyElseHasWrittenAndNamesTheRestorePoint)
{
    // In a row that the batch appended, and in one far from anything that it touched.
    for (const std::size_t row : {150, 30}) {
        dieHalfWay();
        // The tables hold 140 bills before the batch, so row 150 is one of its 80 new ones and row
        // 30 an old one.
        overwrite(m_folder / "BILLS.DBF", 456 + row * 99 + 50, "theirs");
        const Snapshot theirs = snapshotOf(m_folder.path());

        // Rolling back would destroy the foreign change, so a writer is refused and told where the
        // restore point is. A reader is let in, and neither may alter the files.
        EXPECT_THAT([&] { Database(m_folder.path(), Access::Write); },
                    ThrowsMessage<RecoveryError>(HasSubstr(pathText(m_restorePoint.path()))));
        EXPECT_NO_THROW(Database(m_folder.path(), Access::Read));
        EXPECT_TRUE(snapshotOf(m_folder.path()) == theirs);

        // Putting the restore point back by hand is the way out: after it a writer can open the
        // folder again.
        copyFiles(m_restorePoint.path(), m_folder.path());
        Database(m_folder.path(), Access::Write);
        EXPECT_TRUE(snapshotOf(m_folder.path()) == m_before);
    }
}

// A restore point is removed only if it lies in the folder's own mv_backup and still equals the
// tables that were rolled back.
TEST_F(Commit, ARollBackTakesAwayItsOwnRestorePointAndNoOther)
{
    const fs::path inFolder = m_folder / "mv_backup" / "20261201120000";
    const auto asItWas = [](const fs::path &) {};
    struct Case {
        const char *what;
        fs::path point;
        std::function<void(const fs::path &)> change;
        bool isTakenAway;
    };
    const Case cases[] = {
        {"its own", inFolder, asItWas, true},
        {"a point of the tables on another day", inFolder,
         [](const fs::path &point) { overwrite(point / "BILLS.DBF", 1, "\x7F\x01\x01"); }, false},
        {"a point of one table", inFolder, [](const fs::path &point) { fs::remove(point / "OTHER.CDX"); }, false},
        {"a point outside the folder", m_restorePoint.path(), asItWas, false},
    };
    for (const auto &[what, point, change, isTakenAway] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(m_folder / "mv_backup");
        if (point != m_restorePoint.path()) {
            fs::create_directories(point);
            copyFiles(m_restorePoint.path(), point);
        }
        // The change comes before the batch, so the roll back meets a point that already differs
        // from the tables.
        change(point);
        const Snapshot copies = snapshotOf(point);
        dieHalfWay(point);

        // Opening to read is enough both to roll back and to remove the point.
        Database(m_folder.path(), Access::Read);
        EXPECT_TRUE(snapshotOf(m_folder.path()) == m_before);
        EXPECT_EQ(fs::exists(point), !isTakenAway);
        if (!isTakenAway)
            EXPECT_TRUE(snapshotOf(point) == copies);
        EXPECT_FALSE(fs::exists(m_folder / "mv_backup" / "unfinished"));
    }
}

TEST_F(Commit, ARollBackThatCannotRemoveItsRestorePointRemovesItOnALaterRun)
{
    const fs::path points = m_folder / "mv_backup";
    const fs::path point = points / "20261201120000";
    const auto freshPoint = [&] {
        fs::remove_all(points);
        fs::create_directories(point);
        copyFiles(m_restorePoint.path(), point);
        dieHalfWay(point);
    };
    // Also shows that m_folder is back at its first state, which freshPoint needs, as it renews
    // the points but not the tables.
    const auto isLeftAsItWas = [&] {
        EXPECT_TRUE(snapshotOf(m_folder.path()) == m_before);
        EXPECT_FALSE(fs::exists(point));
        EXPECT_FALSE(fs::exists(points / "unfinished"));
    };

    // A folder that even its owner cannot change: its points can be neither moved nor removed.
    freshPoint();
    // Only now, as the point had to be created first.
    if (!support::setImmutable(points, true))
        GTEST_SKIP() << "This file system cannot make a folder unchangeable";
    Database(m_folder.path(), Access::Read);
    // Lifted before the next runs, which could not remove the point otherwise, nor could the
    // TempDir at the end.
    support::setImmutable(points, false);
    EXPECT_TRUE(fs::exists(point));
    EXPECT_FALSE(fs::exists(m_folder / journalName));
    // The tables are rolled back and the journal is gone, so this note is what tells a later run
    // that a point is still to be removed.
    EXPECT_TRUE(fs::exists(m_folder / discardNoteName));
    {
        // A reader never waits for them while another engine holds the folder.
        const auto otherEngine = nativeFileSystem().tryLockFolder(m_folder.path());
        ASSERT_TRUE(otherEngine);
        EXPECT_NO_THROW(Database(m_folder.path(), Access::Read));
        EXPECT_TRUE(fs::exists(point));
    }
    Database(m_folder.path(), Access::Read);
    isLeftAsItWas();

    // The run that removes it ends at any step, and the next one finishes its work.
    for (std::size_t n = 1;; ++n) {
        SCOPED_TRACE(n);
        freshPoint();
        FaultyFileSystem dying(n, Fault::Dies);
        try {
            Database(m_folder.path(), Access::Write, dying);
            // Reached when the run outlives its last operation: it did the roll back and the
            // removal without dying.
            break;
        } catch (const support::Died &) {
            Database(m_folder.path(), Access::Read);
            isLeftAsItWas();
        }
    }
    isLeftAsItWas();

    // A note names only points of this folder's own.
    const support::TempDir elsewhere;
    copyFiles(m_restorePoint.path(), elsewhere.path());
    // Three lines that must not be followed: a full path, a way out through "..", which leads to
    // the same folder as both lie side by side, and the folder of the points instead of a point.
    // The note goes, what it names stays.
    support::writeBytes(m_folder / discardNoteName,
                        pathText(elsewhere.path()) + "\n../" + pathText(elsewhere.path().filename()) + "\nmv_backup\n");
    Database(m_folder.path(), Access::Read);
    EXPECT_FALSE(fs::exists(m_folder / discardNoteName));
    EXPECT_FALSE(fs::is_empty(elsewhere.path()));
    isLeftAsItWas();
}

TEST_F(Commit, NeverUndoesARestore)
{
    const support::TempDir newer;
    copyFiles(m_folder.path(), newer.path());
    runBatch(newer.path(), nativeFileSystem());

    // One copy is older than the batch and the other holds its finished result. Either way the
    // files no longer match what the dead batch left, so opening must keep them as they are.
    for (const fs::path &restored : {m_older.path(), newer.path()}) {
        copyFiles(m_restorePoint.path(), m_folder.path());
        dieHalfWay();
        copyFiles(restored, m_folder.path());
        Database(m_folder.path(), Access::Write);
        EXPECT_TRUE(snapshotOf(m_folder.path()) == snapshotOf(restored));
    }
}

TEST_F(Commit, WritesNothingWhileAnotherProcessHoldsAFoxProLock)
{
    SKIP_WITHOUT_LINUX_TOOLS();
    const std::pair<const char *, int> locks[] = {
        {"OTHER.DBF", 0x7FFFFFFE - 3}, {"OTHER.DBF", 0x40000000}, {"OTHER.CDX", 0x7FFFFFFE}};
    for (const auto &[file, byte] : locks) {
        // It holds the lock until its output is closed.
        const std::string holder = "/usr/bin/python3 -c \"import fcntl,select; f=open('" + (m_folder / file).string() +
                                   "','r+'); fcntl.lockf(f,fcntl.LOCK_EX,1," + std::to_string(byte) +
                                   "); print(flush=True); p=select.poll(); p.register(1,0); p.poll()\"";
        const std::unique_ptr<FILE, int (*)(FILE *)> process(popen(holder.c_str(), "r"), pclose);
        // The newline is printed after the lock is taken, so reading it makes sure that the batch
        // below meets the lock.
        ASSERT_EQ(std::fgetc(process.get()), '\n');

        EXPECT_THAT([&] { runBatch(m_folder.path(), nativeFileSystem()); }, ThrowsMessage<LockError>(HasSubstr(file)));
        EXPECT_TRUE(snapshotOf(m_folder.path()) == m_before);
    }
}

TEST_F(Commit, HoldsTheFileLockFromTheFirstReadToTheEnd)
{
    const auto theirs = nativeFileSystem().open(m_folder / "BILLS.DBF", OpenMode::Write);
    const ByteRange appendLock{0x7FFFFFFE, 1};
    {
        Database writer(m_folder.path(), Access::Write);
        writer.table("BILLS");
        // The writer has only opened a table and changed nothing, yet the lock must be held
        // already: what it has read may not change before its commit.
        EXPECT_FALSE(theirs->tryLock(appendLock, LockKind::Exclusive));
    }
    EXPECT_TRUE(theirs->tryLock(appendLock, LockKind::Exclusive));
    EXPECT_TRUE(Database(m_folder.path(), Access::Read).table("BILLS").contains({{"DOCNUM", "IV5"}}));
}

TEST_F(Commit, TwoWritersNeverTakeOneNumberTwice)
{
    const auto takeNumbers = [&] {
        for (int taken = 0; taken < 10;) {
            try {
                Database database(m_folder.path(), Access::Write);
                Table &table = database.table("OTHER");
                // The number is the record count just read, so two writers that read the same
                // count would take the same number.
                addBills(table, static_cast<int>(table.recordCount()), 1);
                database.commit();
                ++taken;
            } catch (const LockError &) {
            }
        }
    };
    std::thread other(takeNumbers);
    takeNumbers();
    other.join();

    Database database(m_folder.path(), Access::Read);
    // Three bills from the fixture and ten from each of two writers make 23, numbered 0 to 22.
    // Exactly one of each rules out both a repeat and a gap.
    for (int number = 0; number < 23; ++number)
        EXPECT_EQ(database.table("OTHER").findAll({{"DOCNUM", "IV" + std::to_string(number)}}).size(), 1u);
    EXPECT_THAT(checkFolder(m_folder.path()), IsEmpty());
}

} // namespace
} // namespace xbase::test
