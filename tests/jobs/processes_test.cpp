// The real program beside other processes: killed amid a batch, locked out, and running twice at once.
#ifndef _WIN32

#include "engine/books/company.h"
#include "engine/jobs/job.h"
#include "engine/xbase/cdx/format.h"
#include "engine/xbase/journal.h"
#include "tests/jobs/sample_jobs.h"
#include "tests/support/sanitizers.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <list>
#include <sched.h>
#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using support::batchOf;
using support::filesIn;

namespace {

/// One run of morvane_engine.
class Engine {
public:
    // A Traced engine asks to be traced before it becomes the program, so it stops at the exec and
    // the test can then drive it from one system call to the next. A Running engine is left to
    // itself from the start.
    enum class Start { Running, Traced };

    // Returns while the engine still runs; only a traced one is waited for, up to its first stop.
    // Where tracing is refused, the child exits with 127, waitForStop() clears m_process, and
    // isAlive() then tells the test to skip.
    Engine(const fs::path &folder, const std::string &mode, const Lines &lines = {}, Start start = Start::Running)
    {
        // The paths are built before the fork, so that the child has little left to do but call
        // ptrace, execl and _exit.
        const fs::path program = support::bundledProgram("engine/morvane_engine");
        const fs::path job = m_files / "job";
        support::writeBytes(job, support::jobFile(folder, mode, lines, m_files / "out"));
        m_process = ::fork();
        if (m_process == 0) {
            // PTRACE_TRACEME has to come before execl: it is what makes the kernel stop the new
            // program at its start, where the parent waits for it.
            if (start == Start::Running || ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0)
                ::execl(program.c_str(), program.c_str(), job.c_str(), m_reply.c_str(), nullptr);
            ::_exit(127);
        }
        // The options can be set only while the engine is stopped. TRACESYSGOOD marks the stops at
        // system calls, without which PTRACE_GET_SYSCALL_INFO cannot tell them apart from other
        // traps; EXITKILL ends the engine should the test program itself end first.
        if (start == Start::Traced && waitForStop())
            ::ptrace(PTRACE_SETOPTIONS, m_process, nullptr, long{PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL});
    }
    // An ASSERT or a skip may leave a test halfway, so the process is killed and waited for here.
    // The members are destroyed after this body, hence the temporary folder goes only once the
    // engine has ended.
    ~Engine() { kill(); }

    // This is what the last wait found, not a fresh look: an engine that has ended by itself
    // counts as alive until reply() or another wait has collected it. A failed fork leaves -1,
    // which counts as not alive.
    bool isAlive() const { return m_process > 0; }

    /// Lets a traced engine run until it is about to flush a file, and gives that file's name; "" if it ends first.
    std::string runToNextFlush()
    {
        // Each turn runs the engine to the next entry into or return from a system call. Threads
        // that the engine starts are not followed, as PTRACE_O_TRACECLONE is not set, so what
        // counts here are the calls of its first thread.
        while (isAlive() && ::ptrace(PTRACE_SYSCALL, m_process, nullptr, nullptr) == 0 && waitForStop()) {
            // Zeroed so that a failed query reads as PTRACE_SYSCALL_INFO_NONE, and the loop simply
            // goes on.
            __ptrace_syscall_info call{};
            ::ptrace(PTRACE_GET_SYSCALL_INFO, m_process, sizeof call, &call);
            // Only the entry counts. The same fsync stops the engine a second time on return, and
            // would otherwise be reported as two flushes. At the entry, what was written before
            // the call is already visible to other processes.
            if (call.op == PTRACE_SYSCALL_INFO_ENTRY && call.entry.nr == SYS_fsync) {
                // The call knows the file only by its descriptor, so the name is read from the
                // link that /proc keeps for it; the engine stands still meanwhile and cannot close
                // it. The folder is dropped: a copy of ARTRN.DBF in a restore point gives the same
                // name as the table.
                const fs::path descriptors = "/proc/" + std::to_string(m_process) + "/fd";
                return fs::read_symlink(descriptors / std::to_string(call.entry.args[0])).filename();
            }
        }
        return "";
    }

    /// Stops a traced engine once it has written to the table, after the restore point and the journal.
    bool runUntilItHasWritten(const std::string &fileName)
    {
        // The journal is awaited first because the copies in the restore point bear the names of
        // the tables. Looking for the table at once could stop the engine at the flush of its
        // copy, when the table itself is still untouched.
        for (const std::string &wanted : {std::string(xbase::journalName), fileName}) {
            // Starts empty, which equals neither name, so at least one flush is awaited for each.
            // Flushes of other files are passed over.
            for (std::string flushed; flushed != wanted;) {
                if (flushed = runToNextFlush(); flushed.empty())
                    return false;
            }
        }
        return true;
    }

    // Lets a stopped engine run on untraced. m_process stays set, so that reply() can still wait
    // for its end.
    void release() const { ::ptrace(PTRACE_DETACH, m_process, nullptr, nullptr); }

    // Also ends an engine that stands at a stop, as SIGKILL needs no resuming.
    void kill()
    {
        if (isAlive())
            ::kill(m_process, SIGKILL);
        // Collects the process, which sets m_process to 0. A second kill(), such as the
        // destructor's, then sends no signal to a process number that the system may have given to
        // another program.
        reply();
    }

    /// The lines of its OUTFILE, each without "RESULT|n|".
    std::vector<std::string> results() const
    {
        std::vector<std::string> lines;
        const std::string output = fs::exists(m_files / "out") ? support::readBytes(m_files / "out") : "";
        // Lines end in CR LF, so each whole line keeps its CR after the split. That test drops the
        // empty piece behind the last line end, and a last line that was cut short. The search for
        // the bar starts at 7, the length of "RESULT|": in "RESULT|12|OK" it finds 9, and the text
        // begins at 10.
        for (const std::string_view line : jobs::split(output, '\n')) {
            if (line.ends_with('\r'))
                lines.emplace_back(line.substr(line.find('|', 7) + 1, line.size() - line.find('|', 7) - 2));
        }
        return lines;
    }

    /// Waits for the end; "" if the engine left no reply.
    std::string reply()
    {
        // A stop does not end this loop, and nothing here resumes the engine. One that stands at a
        // stop must therefore be released or killed before its reply is asked for, or the wait has
        // no end.
        while (isAlive())
            waitForStop();
        return fs::exists(m_reply) ? support::readBytes(m_reply) : "";
    }

private:
    bool waitForStop()
    {
        // Without WUNTRACED, waitpid tells of stops only for a traced child. An exit, a death by
        // signal or a failed wait clears m_process, so that no later call waits for or signals
        // that number.
        int status = 0;
        if (::waitpid(m_process, &status, 0) < 0 || !WIFSTOPPED(status))
            m_process = 0;
        return isAlive();
    }

    // Declared before m_reply, which is built from it. Each engine has a folder of its own, so
    // engines that run at once do not overwrite each other's job, output or reply.
    support::TempDir m_files;
    fs::path m_reply = m_files / "reply";
    pid_t m_process = 0;
};

// One batch takes two numbers, so the next number tells how many batches went through: after one
// of them a sale gets IV6900003.
const Lines twoSales = batchOf({job::sale, job::sale});

void putBack(const fs::path &folder, const std::map<std::string, std::string> &files)
{
    // A file that has come into the folder since the snapshot is left there; only the files of the
    // snapshot are compared and rewritten.
    for (const auto &[name, bytes] : files) {
        if (support::readBytes(folder / name) != bytes)
            support::writeBytes(folder / name, bytes);
    }
}

/// Runs the engine once `prepare` has made its process ready, and gives its exit code; 126 where `prepare` could not.
int runEngine(const fs::path &job, const fs::path &reply, const std::function<bool()> &prepare)
{
    const fs::path program = support::bundledProgram("engine/morvane_engine");
    // `prepare` runs in the child, between fork and exec. What it changes, such as a memory limit
    // or a mount namespace, passes on to the engine and leaves the test program as it was.
    const pid_t process = ::fork();
    if (process == 0) {
        // _exit rather than exit, so that the copy of the test program runs none of its exit
        // handlers and does not write out buffered output a second time. 127 stands for a program
        // that could not be started.
        if (!prepare())
            ::_exit(126);
        ::execl(program.c_str(), program.c_str(), job.c_str(), reply.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(process, &status, 0);
    // An engine killed by a signal gives -1, which no test takes for an orderly refusal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs the engine where `alias` is a second path to `folder`, bound there in a mount namespace of the engine's own.
/// Gives its exit code, or none where this machine lets no process mount.
std::optional<int> runWithBindMount(const fs::path &folder, const fs::path &alias, const fs::path &job,
                                    const fs::path &reply)
{
    const int code = runEngine(job, reply, [&] {
        // The order matters: first a namespace of its own, then every mount in it made private,
        // and only then the bind. Without the second step the bind could spread to the mounts of
        // the machine. It vanishes with the engine's namespace, so there is nothing to unmount.
        return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount(folder.c_str(), alias.c_str(), nullptr, MS_BIND, nullptr) == 0;
    });
    return code == 126 ? std::nullopt : std::optional(code);
}

/// FoxPro's lock of an index, as another program takes it or asks about it.
bool indexLock(int file, short type, int command)
{
    struct flock lock = {.l_type = type, .l_whence = SEEK_SET, .l_start = 0x7FFFFFFE, .l_len = 1};
    // The result depends on the command. With F_SETLK, true means that the lock was taken. With
    // F_GETLK the kernel puts F_UNLCK into the structure if nothing is in the way, so true means
    // that another process holds a lock that conflicts; the caller's own locks are not reported.
    return ::fcntl(file, command, &lock) == 0 && (command != F_GETLK || lock.l_type != F_UNLCK);
}

} // namespace

TEST_F(Books, ABindMountOfTheCompanyFolderIsTheCompanyFolderToo)
{
    const support::TempDir exchange;
    const fs::path alias = exchange / "alias";
    // Holds the output and the replies that are allowed, apart from the alias, so that the end of
    // the test can see whether anything was left in either.
    const fs::path elsewhere = exchange / "elsewhere";
    fs::create_directories(alias);
    fs::create_directories(elsewhere);
    struct Case {
        const char *what;
        fs::path dataDir;
        fs::path outFile;
        fs::path reply;
    };
    // Each case reaches the company by two different paths, once by its own and once by the alias.
    // Comparing the paths as text would find no match in any of them.
    const Case cases[] = {
        {"the output through the alias", company.folder(), alias / "ARMAS.DBF", elsewhere / "reply"},
        {"the company through the alias", alias, company.folder() / "ARMAS.DBF", elsewhere / "reply"},
        {"the reply through the alias", company.folder(), elsewhere / "out", alias / "ARMAS.DBF"},
        {"the reply into the company through the alias", alias, elsewhere / "out", company.folder() / "ARMAS.DBF"},
    };
    const auto before = filesIn(company.folder());
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        support::writeBytes(exchange / "job", support::jobFile(test.dataDir, "SCAN", {}, test.outFile));
        const std::optional<int> code = runWithBindMount(company.folder(), alias, exchange / "job", test.reply);
        if (!code)
            GTEST_SKIP() << "this machine lets no process mount a folder";
        EXPECT_TRUE(filesIn(company.folder()) == before);
        // A reply that would have gone into the company goes nowhere.
        if (test.reply.parent_path() == elsewhere) {
            // Exit code 1 goes with an error that the reply tells of. Where the reply itself would
            // land in the company there is no place to tell it, and the code is 2.
            EXPECT_EQ(code, 1);
            EXPECT_THAT(support::readBytes(test.reply), StartsWith("ERR|OUTPUT_IN_DATADIR|"));
        } else {
            EXPECT_EQ(code, 2);
        }
        // The next case must not be judged by this one's reply; where no reply was written there
        // is nothing to remove.
        fs::remove(elsewhere / "reply");
    }
    // Outside the engine's namespace the alias is a plain folder. A file in it would mean that the
    // engine wrote there without the mount in place, and the cases above would have proved
    // nothing.
    EXPECT_THAT(filesIn(alias), IsEmpty());
    EXPECT_THAT(filesIn(elsewhere), IsEmpty());
}

TEST_F(Books, AnEngineThatRunsOutOfMemoryAnywhereSaysSoInThaiAndLeavesTheCompanyAsItWas)
{
    if (support::isAddressSanitized)
        GTEST_SKIP() << "the address sanitizer needs more address space than any limit here leaves";
    const support::TempDir exchange;
    const std::string outOfMemory = "ERR|OUT_OF_MEMORY|" + books::thai("หน่วยความจำของเครื่องไม่พอสำหรับงานนี้");
    // How much memory a run needs differs between machines, so no single size is expected to fail.
    // The count at the end only makes sure that at least one of the runs was refused.
    int refused = 0;
    // Less than it takes to start, to read the job, to start a thread, to copy the tables and to write them.
    const std::vector<Lines> batches[] = {std::vector<Lines>(300, job::sale), std::vector<Lines>(3000, job::journal)};
    for (const int megabytes : {10, 20, 40, 80, 160, 240}) {
        for (const std::vector<Lines> &jobs : batches) {
            SCOPED_TRACE(std::to_string(jobs.size()) + " jobs in " + std::to_string(megabytes) + " MB");
            support::writeBytes(exchange / "job",
                                support::jobFile(company.folder(), "BATCH", batchOf(jobs), exchange / "out"));
            // Taken anew for each run, because a run that has memory enough commits its batch and
            // leaves the company changed for the next one.
            const auto before = filesIn(company.folder());
            const auto pointsBefore = restorePoints(company.folder());
            // An engine may die before it writes a reply, and the reply of the run before must not
            // stand in for the missing one.
            fs::remove(exchange / "reply");
            const int code = runEngine(exchange / "job", exchange / "reply", [&] {
                // The limit is on address space, in bytes: 10 MB gives 10 * 1024 * 1024 =
                // 10485760. It is set in the child before the exec, so it already holds while the
                // program is loaded.
                const rlimit limit{.rlim_cur = megabytes * 1024UL * 1024, .rlim_max = RLIM_INFINITY};
                return ::setrlimit(RLIMIT_AS, &limit) == 0;
            });
            const std::string reply = fs::exists(exchange / "reply") ? support::readBytes(exchange / "reply") : "";
            if (reply.starts_with("OK|"))
                continue;
            ++refused;
            EXPECT_EQ(code, 1);
            EXPECT_THAT(reply, StartsWith(outOfMemory));
            EXPECT_TRUE(filesIn(company.folder()) == before);
            EXPECT_EQ(restorePoints(company.folder()), pointsBefore);
            // A refused batch may not leave the start of a restore point behind either.
            EXPECT_FALSE(fs::exists(company.folder() / "mv_backup" / "unfinished"));
        }
    }
    EXPECT_GT(refused, 0);
}

TEST_F(Books, AKilledEnginesHalfWrittenBatchIsRolledBackByTheNextRun)
{
    const auto before = filesIn(company.folder());
    // Each file is the place where one commit is cut off, so the rollback is tried with different
    // amounts already written.
    for (const char *file : {"ARBAL.DBF", "GLJNLIT.CDX", "ISRUN.DBF", "STCRD.CDX"}) {
        SCOPED_TRACE(file);
        Engine engine(company.folder(), "BATCH", twoSales, Engine::Start::Traced);
        if (!engine.isAlive())
            GTEST_SKIP() << "this machine lets no process trace another";
        ASSERT_TRUE(engine.runUntilItHasWritten(file));
        engine.kill();
        // kill() has already collected the process, so this only looks for a reply file. An engine
        // killed amid its commit must not have answered yet.
        EXPECT_EQ(engine.reply(), "");
        // Shows that the table really was changed when the engine died; otherwise the rollback
        // below would have nothing to do and would pass all the same.
        EXPECT_FALSE(support::readBytes(company.folder() / file) == before.at(file));

        // A run that only reads is enough to bring the company back.
        EXPECT_THAT(Engine(company.folder(), "SCAN").reply(), StartsWith("OK|"));
        EXPECT_TRUE(filesIn(company.folder()) == before);
        // Its point would give back what the tables hold again.
        EXPECT_THAT(restorePoints(company.folder()), IsEmpty());
    }
    // None of the four killed batches has used up a number.
    EXPECT_EQ(write(job::sale), "IV6900001");
}

TEST_F(Books, AnEngineAmidItsCommitIsNeitherJoinedNorRolledBackByAnother)
{
    Engine first(company.folder(), "BATCH", twoSales, Engine::Start::Traced);
    if (!first.isAlive())
        GTEST_SKIP() << "this machine lets no process trace another";
    ASSERT_TRUE(first.runUntilItHasWritten("ARTRN.DBF"));
    // This state has some tables written and others not. It must outlast both runs below: a
    // rollback would undo it, and a second commit would add to it.
    const auto halfWritten = filesIn(company.folder());
    EXPECT_THAT(Engine(company.folder(), "BATCH", twoSales).reply(), StartsWith("ERR|VFP_ERR 108 "));
    EXPECT_THAT(Engine(company.folder(), "SCAN").reply(), StartsWith("ERR|VFP_ERR 108 "));
    EXPECT_TRUE(filesIn(company.folder()) == halfWritten);

    // From here the first engine finishes the commit at which it was held, as if the other two had
    // not been there.
    first.release();
    EXPECT_EQ(first.reply(), "OK|ROWS=2|FAILED=0\r\n");
    // The first batch took 6900001 and 6900002, and the refused one took nothing.
    EXPECT_EQ(write(job::sale), "IV6900003");
}

TEST_F(Books, EnginesStartedTogetherNeverHandOutOneNumberTwice)
{
    // Each round starts as many engines as there are batches still to write, and those locked out
    // are made up for in the next. Four batches of two sales go through in the end, however the
    // engines get in each other's way.
    for (std::size_t left = 4; left > 0;) {
        // A list builds each engine in place and keeps it there. A vector that grows would have to
        // move or copy them, and the destructor of the old one kills the process.
        std::list<Engine> engines;
        while (engines.size() < left)
            engines.emplace_back(company.folder(), "BATCH", twoSales);
        for (Engine &engine : engines) {
            if (engine.reply() == "OK|ROWS=2|FAILED=0\r\n")
                --left;
            else
                ASSERT_THAT(engine.reply(), StartsWith("ERR|VFP_ERR 108 "));
        }
    }
    // Eight rows in all and one found for each of the eight numbers: together they rule out both a
    // number used twice and a gap.
    EXPECT_EQ(company.rows("ARTRN").size(), 8u);
    for (int number = 6900001; number <= 6900008; ++number)
        expectRow("ARTRN", {{"DOCNUM", "IV" + std::to_string(number)}}, {{"DOCSTAT", "N"}});
}

TEST_F(Books, EachOfFoxProsLocksInAnotherProcessKeepsTheEngineOut)
{
    const std::pair<const char *, off_t> locks[] = {
        {"ARTRN.DBF", 0x7FFFFFFE}, {"STLOC.DBF", 0x7FFFFFFE - 3}, {"STCRD.CDX", 0x7FFFFFFE}};
    const auto before = filesIn(company.folder());
    for (const auto &[file, byte] : locks) {
        SCOPED_TRACE(file);
        // Such a lock belongs to the process and is lost when the process closes any descriptor of
        // that file. So the company's files are read before the lock is taken and after it is
        // given up, not in between.
        const int express = ::open((company.folder() / file).c_str(), O_RDWR | O_CLOEXEC);
        const struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = byte, .l_len = 1};
        ASSERT_EQ(::fcntl(express, F_SETLK, &lock), 0);
        // The reply has to name the file that is locked, so that the user can tell what to close.
        EXPECT_THAT(Engine(company.folder(), "BATCH", twoSales).reply(),
                    AllOf(StartsWith("ERR|VFP_ERR 108 "), HasSubstr(file)));
        ::close(express);
        EXPECT_TRUE(filesIn(company.folder()) == before);
    }
    // With the locks gone the same batch goes through, which shows that they alone had kept it
    // out.
    EXPECT_EQ(Engine(company.folder(), "BATCH", twoSales).reply(), "OK|ROWS=2|FAILED=0\r\n");
}

TEST_F(Books, ExpressWaitingForAnIndexThatAJobReadsIsNotWaitedForInTurn)
{
    // Express writes both: it holds one index and waits for the other, once the job reads that.
    const std::pair<const char *, const char *> orders[] = {{"ISACC.CDX", "GLACC.CDX"}, {"GLACC.CDX", "ISACC.CDX"}};
    for (const auto &[held, wanted] : orders) {
        SCOPED_TRACE(held);
        const int heldFile = ::open((company.folder() / held).c_str(), O_RDWR | O_CLOEXEC);
        const int wantedFile = ::open((company.folder() / wanted).c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_TRUE(indexLock(heldFile, F_WRLCK, F_SETLK));
        Engine engine(company.folder(), "BATCH", batchOf({job::sale}));
        const auto start = std::chrono::steady_clock::now();
        // Both limits count from the start of the engine, not from the start of each loop. The
        // short sleep keeps the loops from using up a processor.
        const auto waited = [&](int milliseconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(milliseconds);
        };
        // Waits until the engine holds the wanted index. It may instead meet the held index first
        // and never lock the other, so this gives up after 300 ms and the test goes on.
        while (!indexLock(wantedFile, F_WRLCK, F_GETLK) && !waited(300)) {
        }
        bool written = false;
        // The engine cannot have the held index before the test lets go of it. If it kept the
        // wanted one while waiting, neither side could go on; the lock is gained only if the
        // engine gives its own up.
        while (!(written = indexLock(wantedFile, F_WRLCK, F_SETLK)) && !waited(5000)) {
        }
        ::close(heldFile);
        ::close(wantedFile);
        EXPECT_TRUE(written);
        // With both files closed the job has its way free, and it must have waited for that rather
        // than failed.
        EXPECT_EQ(engine.reply(), "OK|ROWS=1|FAILED=0\r\n");
    }
}

TEST_F(Books, ExpressChangingAnIndexThatABatchReadsGetsInWhileTheBatchGoesOn)
{
    const int express = ::open((company.folder() / "GLACC.CDX").c_str(), O_RDWR | O_CLOEXEC);
    // Large enough that the batch is still at work when the index is asked for, let go and looked
    // at again.
    Engine engine(company.folder(), "BATCH", batchOf(std::vector<Lines>(3000, job::sale)));
    const auto start = std::chrono::steady_clock::now();
    const auto waited = [&](int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(milliseconds);
    };
    // Asks for an exclusive lock without taking it, so that a shared lock, as a reader holds, is
    // noticed too.
    const auto batchReadsIt = [&] { return indexLock(express, F_WRLCK, F_GETLK); };
    while (!batchReadsIt() && !waited(5000)) {
    }
    // Express tries again and again, as to save an account, and lets go as soon as it has saved.
    bool saved = false;
    // Succeeds only in a moment when the batch has let go of the index. The lock is not queued
    // for, so the batch must leave gaps that repeated tries can hit.
    while (!(saved = indexLock(express, F_WRLCK, F_SETLK)) && !waited(10000)) {
    }
    indexLock(express, F_UNLCK, F_SETLK);
    // Not only once the batch was done with it.
    bool readAgain = false;
    // The batch locks the index once more after the change, so the lock above was gained amid the
    // batch and not after its end.
    while (!(readAgain = batchReadsIt()) && !waited(15000)) {
    }
    ::close(express);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(readAgain);
    // Giving way may not cost the batch a single job.
    EXPECT_EQ(engine.reply(), "OK|ROWS=3000|FAILED=0\r\n");
}

TEST_F(Books, WhatExpressChangesAmidABatchInTablesThatItOnlyReadsIsSeenOnceTheBatchLocksThemAgain)
{
    // Replaces the rows of the sample voucher by two of the same amount, one of them on the given
    // account, so that this account decides whether the voucher is accepted.
    const auto journalOn = [](const std::string &account) {
        return withoutRows(job::journal) + Lines{"LINE|" + account + "|1-01|ทดสอบ|0|100.00", "LINE|1111-00|||1|100.00"};
    };
    struct Case {
        const char *what;
        /// As Express leaves the tables.
        std::function<void()> change;
        Lines job;
        /// What the jobs after the change give, as against before it.
        std::string before;
        // The start of a result line. Which of the two is "OK|" depends on the case: deleting an
        // account turns success into an error, adding one does the reverse.
        std::string after;
    };
    const auto deleteAccount = [&] {
        company.edit([](books::Company &books) {
            xbase::Table &accounts = books.table("GLACC");
            accounts.remove(*accounts.find({{"ACCNUM", "5370-06"}}));
        });
    };
    const auto addAccount = [&] {
        company.edit([](books::Company &books) {
            xbase::Table &accounts = books.table("GLACC");
            // A copy of a row that exists, so that the new account differs from a usable one in
            // its number only.
            xbase::Record account = *accounts.find({{"ACCNUM", "5370-06"}});
            accounts.append(account.setText("ACCNUM", "5370-09"));
        });
    };
    const Case cases[] = {
        // Deleting only marks the row: neither the header nor the length of the file changes.
        {"an account deleted", deleteAccount, journalOn("5370-06"), "OK|", "ERR|ACCOUNT_NOT_FOUND|"},
        {"an account added", addAccount, journalOn("5370-09"), "ERR|ACCOUNT_NOT_FOUND|", "OK|"},
        // A table without an index, which is read without any lock.
        {"a period closed", [&] { company.set("ISPRD", {}, {{"LOCK1NY", "Y"}}); }, job::journal, "OK|",
         "ERR|PERIOD_LOCKED|"},
    };
    // The change is first made at leisure, its bytes are kept in `changed`, and the company is put
    // back. The same bytes can then be written at once while the batch runs.
    const auto sound = filesIn(company.folder());
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        test.change();
        auto changed = filesIn(company.folder());
        // Nor does every program count its changes in the index's header.
        changed.at("GLACC.CDX").replace(xbase::cdx::counterAt, 4, sound.at("GLACC.CDX"), xbase::cdx::counterAt, 4);
        putBack(company.folder(), sound);

        // Enough jobs that some are done before the change and others after it. Both parts are
        // needed to see the switch.
        constexpr int jobs = 20000;
        Engine engine(company.folder(), "BATCH", batchOf(std::vector<Lines>(jobs, test.job)));
        const int express = ::open((company.folder() / "GLACC.CDX").c_str(), O_RDWR | O_CLOEXEC);
        const auto start = std::chrono::steady_clock::now();
        const auto inTime = [&] { return std::chrono::steady_clock::now() - start < std::chrono::seconds(10); };
        while (!indexLock(express, F_WRLCK, F_GETLK) && inTime()) {
        }
        // Saved as Express saves, in place, while it holds the index that the batch reads.
        while (!indexLock(express, F_WRLCK, F_SETLK) && inTime()) {
        }
        for (const auto &[name, bytes] : changed) {
            // Only the files that the change touched are rewritten. They are overwritten in place,
            // so that the engine's open files see the new bytes.
            if (bytes != sound.at(name)) {
                const int file = ::open((company.folder() / name).c_str(), O_WRONLY | O_CLOEXEC);
                ASSERT_EQ(::pwrite(file, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
                ::close(file);
            }
        }
        indexLock(express, F_UNLCK, F_SETLK);
        ::close(express);

        EXPECT_THAT(engine.reply(), StartsWith("OK|ROWS=20000|"));
        const std::vector<std::string> results = engine.results();
        EXPECT_EQ(results.size(), std::size_t{jobs});
        // The results must fall into two unbroken parts. One such as OK, OK, ERR, ERR is right;
        // OK, ERR, OK would mean that a job after the change was still judged by the old tables.
        const auto firstAfter =
            std::ranges::find_if(results, [&](const std::string &result) { return result.starts_with(test.after); });
        EXPECT_NE(firstAfter, results.end());
        EXPECT_TRUE(std::all_of(results.begin(), firstAfter,
                                [&](const std::string &result) { return result.starts_with(test.before); }));
        EXPECT_TRUE(std::all_of(firstAfter, results.end(), [&](const std::string &result) {
            return result.starts_with(test.after);
        })) << results.back();
        // Compares what the engine reported with what it wrote: as many vouchers as results that
        // begin with "OK|".
        const auto written = static_cast<std::size_t>(
            std::ranges::count_if(results, [](const std::string &result) { return result.starts_with("OK|"); }));
        EXPECT_EQ(company.rows("GLJNL").size(), written);
        putBack(company.folder(), sound);
        // The points of one case would otherwise pile up for the next, as putBack() does not touch
        // them.
        for (const fs::path &point : restorePoints(company.folder()))
            fs::remove_all(point);
    }
}

TEST_F(Books, ExpressEditingWhatABatchOnlyReadsLetsItThrough)
{
    // The later line takes the place of one with the same key, so this is the sample sale with its
    // voucher switched off.
    const Lines noVoucher = job::sale + Lines{"POSTGL|N"};
    const Lines noStock = job::sale + Lines{"CUTBAL|N"};
    struct Case {
        const char *what;
        std::string mode;
        Lines job;
        /// Open in Express screens, each with a record locked.
        std::vector<std::string> held;
        /// Named by the lock error; none where the batch goes through.
        const char *lockedOut;
    };
    const Case cases[] = {
        {"an account, the company's details, a period, a code and a bank account",
         "BATCH",
         batchOf({job::sale, job::otherIncome, job::journal}),
         {"GLACC", "ISINFO", "ISPRD", "ISTAB", "BKMAS"},
         nullptr},
        {"the ledger, beside a sale that posts no voucher",
         "BATCH",
         batchOf({noVoucher}),
         {"GLJNL", "GLJNLIT", "GLBAL", "GLACC", "ISINFO", "ISPRD", "ISTAB", "ISACC"},
         nullptr},
        {"products and warehouses, beside a sale that moves no stock",
         "BATCH",
         batchOf({noStock}),
         {"STMAS", "STLOC"},
         nullptr},
        // What a batch writes it locks as before.
        {"the sales, beside a sale that posts no voucher", "BATCH", batchOf({noVoucher}), {"ARTRN"}, "ARTRN"},
        {"the vouchers, beside a sale that posts one", "BATCH", batchOf({job::sale}), {"GLJNL"}, "GLJNL"},
        {"products, beside a sale that moves stock", "BATCH", batchOf({job::sale}), {"STMAS"}, "STMAS"},
        {"the account that a master changes",
         "BATCH",
         batchOf({job::master("GLACC", "5200-02", {"ACCNAM|ใหม่"})}),
         {"GLACC"},
         "GLACC"},
        {"the bank account that a set-up changes",
         "SETUP_BKMAS_UPSERT",
         {"BNKACC|S1", "BNKNAM|ใหม่"},
         {"BKMAS"},
         "BKMAS"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        // Read before the first lock is taken, for the reason given below, and anew for each case,
        // since a batch that goes through changes the company.
        const auto before = filesIn(company.folder());
        // Nothing here may open those files meanwhile: that would drop the locks.
        std::list<int> screens;
        for (const std::string &table : test.held) {
            const int express =
                screens.emplace_back(::open((company.folder() / (table + ".DBF")).c_str(), O_RDWR | O_CLOEXEC));
            const struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 0x7FFFFFFE - 1, .l_len = 1};
            ASSERT_EQ(::fcntl(express, F_SETLK, &lock), 0) << table;
        }
        const std::string reply = Engine(company.folder(), test.mode, test.job).reply();
        // Let go before the files are compared, as filesIn() has to open them.
        for (const int express : screens)
            ::close(express);
        if (test.lockedOut) {
            EXPECT_THAT(reply, AllOf(StartsWith("ERR|VFP_ERR 108 "), HasSubstr(test.lockedOut)));
            EXPECT_TRUE(filesIn(company.folder()) == before);
        } else {
            // One row is reported for each job in the batch, so three jobs give
            // "OK|ROWS=3|FAILED=0".
            EXPECT_EQ(reply, "OK|ROWS=" + std::to_string(std::ranges::count(test.job, "JOB_START")) + "|FAILED=0\r\n");
        }
    }
}

#endif
