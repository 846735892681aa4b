// Restore points, failing disks, locks, other engines and damaged tables.
#include "common/tis620.h"
#include "engine/jobs/run.h"
#include "engine/xbase/bytes.h"
#include "engine/xbase/locks.h"
#include "tests/jobs/sample_jobs.h"
#include "tests/xbase/another_writer.h"
#include "tests/xbase/faulty_file_system.h"
#include "tests/xbase/shared_folder.h"

#include <future>
#include <regex>
#include <set>

namespace fs = std::filesystem;
using support::batchOf;
using support::filesIn;
using testing::Not;

namespace {

void putBack(const fs::path &folder, const std::map<std::string, std::string> &files)
{
    // Writes only what differs, which matters where a test puts the company back after each
    // failing step. Files outside the snapshot stay.
    for (const auto &[name, bytes] : files) {
        if (support::readBytes(folder / name) != bytes)
            support::writeBytes(folder / name, bytes);
    }
}

/// The real file system, where every read of one file finds the memory gone.
class WithoutMemoryFor final : public xbase::FileSystem {
public:
    explicit WithoutMemoryFor(std::string fileName) : m_fileName(std::move(fileName)) {}

    std::unique_ptr<xbase::File> tryOpen(const fs::path &path, xbase::OpenMode mode) override
    {
        // A file that could not be opened stays a null pointer, as without this class. Only the
        // file name is compared, so a file of that name in another folder is affected too.
        auto file = xbase::nativeFileSystem().tryOpen(path, mode);
        if (!file || path.filename() != m_fileName)
            return file;
        return std::make_unique<File>(std::move(file));
    }
    void remove(const fs::path &path) override { xbase::nativeFileSystem().remove(path); }
    void flushFolder(const fs::path &folder) override { xbase::nativeFileSystem().flushFolder(folder); }
    std::unique_ptr<xbase::FolderLock> tryLockFolder(const fs::path &folder) override
    {
        return xbase::nativeFileSystem().tryLockFolder(folder);
    }

private:
    // Passes on each call but read(). Sizes and locks still work, so the engine gets as far as
    // needing the contents before memory fails.
    class File final : public xbase::File {
    public:
        explicit File(std::unique_ptr<xbase::File> real) : m_real(std::move(real)) {}

        std::uint64_t size() override { return m_real->size(); }
        std::size_t read(std::uint64_t, std::span<char>) override { throw std::bad_alloc(); }
        void write(std::uint64_t offset, std::string_view bytes) override { m_real->write(offset, bytes); }
        void truncate(std::uint64_t size) override { m_real->truncate(size); }
        void flush() override { m_real->flush(); }
        bool tryLock(xbase::ByteRange range, xbase::LockKind kind) override { return m_real->tryLock(range, kind); }
        void unlock(xbase::ByteRange range) noexcept override { m_real->unlock(range); }

    private:
        // Owns the real file, so that closing this one closes it and gives up its locks.
        std::unique_ptr<xbase::File> m_real;
    };

    std::string m_fileName;
};

/// Swaps the records of the entries of two keys in a tag, each key given by its start, as a damaged index may hold
/// them.
void swapEntries(const fs::path &index, const std::string &tag, const std::string &first, const std::string &second)
{
    std::string bytes = support::readBytes(index);
    const std::size_t header = xbase::test::tagHeaders(bytes).at(tag);
    // The length of a key is a field of the tag's own header. The leaves can be neither taken
    // apart nor packed again without it.
    const std::size_t keyLength = xbase::test::littleAt(bytes, header + 12, 2);
    // Keeps the entries of each leaf while `swapped` points into them. The nodes of a map do not
    // move when more pages are added, so those pointers stay valid.
    std::map<std::size_t, std::vector<xbase::test::LeafEntry>> leaves;
    std::vector<xbase::test::LeafEntry *> swapped;
    for (const std::size_t page : xbase::test::leafPages(bytes, header)) {
        // The list is stored in the map first, and addresses are taken from there, not from a
        // temporary.
        for (auto &entry : leaves[page] = xbase::test::leafEntries(bytes, page, keyLength, ' ')) {
            if (entry.key.starts_with(first) || entry.key.starts_with(second))
                swapped.push_back(&entry);
        }
    }
    // A start that fits several keys, or none, would damage something other than intended. The
    // file has not been written at this point, so a failure leaves the index as it was.
    ASSERT_EQ(swapped.size(), 2u) << tag;
    // Only the row numbers change places; the keys stay where they are. The tag is still in order
    // and looks sound by itself, but two keys lead to each other's row.
    std::swap(swapped[0]->record, swapped[1]->record);
    for (const auto &[page, entries] : leaves)
        xbase::test::packLeaf(bytes, page, keyLength, ' ', entries, {});
    support::writeBytes(index, bytes);
}

} // namespace

TEST_F(Books, RestoringAPointGivesBackEveryByteWhateverTheJobNames)
{
    // The names in the jobs are given carelessly: in lower case, with blanks, as a path, as NONE,
    // or not at all. What the points hold must not suffer from that.
    const std::pair<std::string, Lines> writes[] = {
        {"BATCH",
         Lines{"BACKUP_TABLES|ARTRN, istax,../ARMAS,NONE"} + batchOf({job::sale, job::receipt, job::purchase})},
        {"BATCH", Lines{"BACKUP_TABLES|"} + batchOf({job::master("STMAS_PRICE", "P-0001", {"SELLPR1|1"})})},
        {"PURCHASE_REVERT", {"DOCNUM|RR6900001"}},
    };
    std::vector<std::map<std::string, std::string>> states;
    for (const auto &[mode, lines] : writes) {
        // The state before each write; the point of that write has to bring exactly this back.
        states.push_back(filesIn(company.folder()));
        ASSERT_TRUE(company.run(mode, lines).ok());
    }

    const auto points = restorePoints(company.folder());
    ASSERT_EQ(points.size(), 3u);
    // The job named it in lower case, and its index belongs to the point as well as the table.
    EXPECT_TRUE(fs::exists(*points.begin() / "ISTAX.CDX"));
    // Goes from the newest to the oldest, as each point gives back only what its own write
    // changed. The states are taken off the end in step, so the last one always belongs to the
    // point at hand.
    for (auto point = points.rbegin(); point != points.rend(); ++point, states.pop_back()) {
        const std::string name = point->filename().string();
        EXPECT_TRUE(name.size() == 14 && name.find_first_not_of("0123456789") == name.npos) << name;
        // The point must have something to undo, or the comparison after it would prove nothing.
        EXPECT_FALSE(filesIn(company.folder()) == states.back());
        putBack(company.folder(), filesIn(*point));
        EXPECT_TRUE(filesIn(company.folder()) == states.back());
    }
}

TEST_F(Books, APointHoldsOnlyTheTablesThatTheBatchChanged)
{
    // The sale's stock lines are written before its unknown product stops it, and then taken back.
    Lines failingSale = job::sale;
    // Takes the place of the job's last line only, so the lines before it are still worked on
    // first.
    failingSale.back() = "LINE|NO-SUCH||01|1|540.00|5.00|535.00|454.55|1";
    const auto outcome = company.run("BATCH", batchOf({failingSale, job::journal}));
    // A job that fails does not make the batch fail; its error stands in its own result line.
    ASSERT_TRUE(outcome.ok()) << outcome.reply;
    ASSERT_THAT(outcome.output.at(0), testing::HasSubstr("PRODUCT_NOT_FOUND"));

    const auto points = restorePoints(company.folder());
    ASSERT_EQ(points.size(), 1u);
    std::set<std::string> tables;
    for (const auto &[name, bytes] : filesIn(*points.begin()))
        tables.insert(fs::path(name).stem().string());
    // The file names without their extensions. A table of the failed sale, such as ARTRN or STCRD,
    // would be one too many here.
    EXPECT_THAT(tables, testing::IsSubsetOf({"GLJNL", "GLJNLIT", "GLBAL", "ISRUN"}));
    EXPECT_THAT(tables, testing::Contains("GLJNL"));
    EXPECT_FALSE(fs::exists(company.folder() / "mv_backup" / "unfinished"));
}

TEST_F(Books, WhereverTheDiskFailsOrTheEngineDiesTheCompanyIsAsBeforeOrAsAfter)
{
    // An earlier write's point, which no later failure may touch.
    write(job::sale);
    const fs::path earlier = *restorePoints(company.folder()).begin();
    const auto earlierPoint = filesIn(earlier);
    // Gives the points beyond the earlier one, and checks each time that this one is still there
    // with the same bytes.
    const auto pointsOfThisBatch = [&] {
        std::set<fs::path> points = restorePoints(company.folder());
        EXPECT_TRUE(points.erase(earlier) == 1 && filesIn(earlier) == earlierPoint);
        return points;
    };
    // Clears whatever a run has left in mv_backup, also the folder of an unfinished point, so that
    // each run starts from the same state.
    const auto removeThoseOfThisBatch = [&] {
        for (const auto &entry : fs::directory_iterator(company.folder() / "mv_backup")) {
            if (entry.path() != earlier)
                fs::remove_all(entry.path());
        }
    };

    const Lines batch = batchOf({job::journal, job::vatRecord});
    const auto before = filesIn(company.folder());
    // Given no step at which to fail, it only records the operations. Their list tells how many
    // places there are to fail at, and names them in the traces.
    support::FaultyFileSystem counter;
    ASSERT_TRUE(company.run("BATCH", batch, counter).ok());
    const support::Balances after = support::recordedBalances(company.folder());
    // The point of the undisturbed run is the measure for the later ones: a batch that went
    // through must leave these same files.
    const auto wholePoint = filesIn(*pointsOfThisBatch().begin());

    for (const auto fault : {support::Fault::FailsOnce, support::Fault::KeepsFailing, support::Fault::Dies}) {
        // Counted from 1, as the disk expects, while the list begins at 0; hence the -1 in the
        // trace.
        for (std::size_t failing = 1; failing <= counter.operations().size(); ++failing) {
            SCOPED_TRACE(std::to_string(failing) + ": " + counter.operations()[failing - 1]);
            putBack(company.folder(), before);
            removeThoseOfThisBatch();
            support::FaultyFileSystem disk(failing, fault);
            // Stays empty if the engine dies, since then there is no reply to judge and only the
            // state of the company counts.
            std::optional<support::JobOutcome> outcome;
            try {
                outcome = company.run("BATCH", batch, disk);
            } catch (const support::Died &) {
            }

            // A run on a sound disk comes before the comparison, because rolling back an
            // interrupted commit is left to the next run.
            ASSERT_TRUE(company.run("SCAN").ok());
            const bool isAsBefore = filesIn(company.folder()) == before;
            if (outcome) {
                const bool admitsDoubt = outcome->reply.find("อาจถูกบันทึกไปแล้ว") != std::string::npos;
                // The reply must fit the company: success if it changed, failure if it did not.
                // The one way out is a failure that openly says that the documents may have been
                // saved already.
                EXPECT_TRUE(outcome->ok() != isAsBefore || admitsDoubt) << outcome->reply;
                EXPECT_EQ(outcome->output.empty(), !outcome->ok());
            }
            // A batch that wrote nothing, or was rolled back, adds nothing to the list that the user restores from;
            // one that wrote has its point.
            const std::set<fs::path> points = pointsOfThisBatch();
            // There is no third outcome. What is not byte for byte as before must pass as a sound
            // company with the balances of the whole batch.
            if (isAsBefore) {
                EXPECT_THAT(points, IsEmpty());
            } else {
                EXPECT_THAT(support::checkCompany(company.folder()), IsEmpty());
                EXPECT_EQ(support::recordedBalances(company.folder()), after);
                ASSERT_EQ(points.size(), 1u);
                EXPECT_TRUE(filesIn(*points.begin()) == wholePoint);
            }
        }
    }
}

TEST_F(Books, ResultsThatCannotBeShownAfterTheCommitSayThatTheBillsMayBeSaved)
{
    // A folder in the way of the results lets them be written, but not put under their name.
    const support::TempDir exchange;
    const fs::path results = exchange / "results.txt";
    // The folder is not empty, so it cannot be replaced by a file of the same name.
    fs::create_directories(results / "in the way");
    const auto batch = [&](const Lines &head, const Lines &job) {
        return company.run("BATCH", head + Lines{"OUTFILE|" + xbase::pathText(results)} + batchOf({job}));
    };

    const std::string reply = batch({}, job::journal).reply;
    const auto points = restorePoints(company.folder());
    ASSERT_EQ(points.size(), 1u);
    // The user is told where the restore point lies, since the documents are in the books although
    // the reply is an error.
    EXPECT_THAT(reply, AllOf(StartsWith("ERR|IO_ERROR|"), HasSubstr("อาจถูกบันทึกไปแล้ว"),
                             HasSubstr(xbase::pathText(*points.begin()))));
    EXPECT_EQ(company.rows("GLJNL").size(), 1u);

    // Where nothing was written, the failure is plain.
    const auto before = filesIn(company.folder());
    // One batch is a trial, the other has a date beyond the last open period. Neither writes a
    // document, so the warning would only cause worry.
    for (const std::string &plain :
         {batch({"TRIAL|Y"}, job::journal).reply, batch({}, job::journal + Lines{"DOCDAT|20280101"}).reply}) {
        EXPECT_THAT(plain, StartsWith("ERR|IO_ERROR|"));
        EXPECT_THAT(plain, Not(HasSubstr("อาจถูกบันทึก")));
    }
    EXPECT_TRUE(filesIn(company.folder()) == before);
    EXPECT_EQ(restorePoints(company.folder()).size(), 1u);
}

TEST_F(Books, ARowLockedByExpressStopsTheWholeBatch)
{
    const auto before = filesIn(company.folder());
    const auto express = xbase::nativeFileSystem().open(company.folder() / "STLOC.DBF", xbase::OpenMode::Write);
    // Held until the end of the test, so it covers the preflight and both batches below.
    ASSERT_TRUE(express->tryLock({0x7FFFFFFE - 3, 1}, xbase::LockKind::Exclusive));

    // Of the three tables asked about, only the locked one is reported, and the question after it
    // is still answered.
    EXPECT_THAT(company.run("PREFLIGHT", {"LINE|LOCK|ARTRN,STLOC,STMAS", "LINE|CUS|NONE"}).output,
                ElementsAre("LOCK_ERR|STLOC|FILE IS IN USE BY ANOTHER USER", "MISSING|CUS|NONE"));
    // The journal alone has no use for this table, but the sale after it does. The batch is
    // refused as a whole, so the journal is not written either.
    EXPECT_THAT(company.run("BATCH", batchOf({job::journal, job::sale})).reply, StartsWith("ERR|VFP_ERR 108 "));
    EXPECT_TRUE(filesIn(company.folder()) == before);
    EXPECT_THAT(restorePoints(company.folder()), IsEmpty());

    // Express reading an index keeps its lock out only when the batch has done all else and comes to write.
    const auto reader = xbase::nativeFileSystem().open(company.folder() / "GLJNL.CDX", xbase::OpenMode::Read);
    ASSERT_TRUE(reader->tryLock(xbase::indexLock, xbase::LockKind::Shared));
    // Tried twice: the first refusal must leave nothing behind that would let the second run
    // through or stop it in another way.
    for (int retry = 0; retry < 2; ++retry)
        EXPECT_THAT(company.run("BATCH", batchOf({job::journal})).reply, StartsWith("ERR|VFP_ERR 108 "));
    EXPECT_TRUE(filesIn(company.folder()) == before);
    EXPECT_THAT(restorePoints(company.folder()), IsEmpty());
}

TEST_F(Books, ABatchLocksWhatItOnlyReadsNotOnceAJob)
{
    // On a shared folder each call is a round trip.
    const auto callsFor = [&](std::size_t sales) {
        support::SharedFolder folder;
        EXPECT_TRUE(company.run("BATCH", batchOf(std::vector<Lines>(sales, job::sale)), folder).ok());
        return std::pair(folder.lockCalls(), folder.reads());
    };
    // One sale shows the fixed cost of a batch, and 301 show what each further sale adds.
    const auto [locksForOne, readsForOne] = callsFor(1);
    const auto [locksForMany, readsForMany] = callsFor(301);
    // The 300 further sales may add fewer than 300 calls. If one sale took 40, the limit would be
    // 340, so even one more lock for each job would fail.
    EXPECT_LT(locksForMany, locksForOne + 300) << locksForOne;
    EXPECT_LT(readsForMany, readsForOne + 300) << readsForOne;
}

TEST_F(Books, TwoEnginesNeverHandOutOneNumberTwice)
{
    const auto importThrice = [this] {
        // Counts only the batches that went through and repeats those that were locked out, so
        // each side writes exactly three.
        for (int written = 0; written < 3;) {
            const auto outcome = company.run("BATCH", batchOf({job::sale, job::sale}));
            if (outcome.ok())
                ++written;
            else
                ASSERT_THAT(outcome.reply, StartsWith("ERR|VFP_ERR 108 "));
        }
    };
    // A thread of its own is asked for; without that, the work might be put off until get() and
    // the two would run one after the other.
    auto other = std::async(std::launch::async, importThrice);
    importThrice();
    other.get();
    EXPECT_EQ(company.rows("ARTRN").size(), 12u);
    // Two sides with three batches of two sales make 12 documents, so the next number is 6900013.
    expectRow("ISRUN", {{"PREFIX", "IV"}}, {{"DOCNUM", "6900013"}});
}

TEST_F(Books, AnIndexThatAnotherProgramPackedSoundlyTakesSalesAndMasters)
{
    commit({job::master("ARMAS", "C0801", {"CUSNAM|บริษัท ทดสอบ"}),
            job::master("ARMAS", "C0802", {"CUSNAM|บริษัท ทดสอบ จำกัด"})});
    // Each name shares a blank of the one before it: "รายได้อื่น" and "รายได้อื่น ๆ" are in the chart.
    for (const char *index : {"ARMAS.CDX", "GLACC.CDX"})
        EXPECT_GE(xbase::test::packLeaves(company.folder() / index, {xbase::test::Sharing::Everything, 1}), 1u)
            << index;

    EXPECT_THAT(commit({job::sale}).at(0), StartsWith("OK|DOCNUM="));
    // The new name begins with the two that are already there, so its entry goes in right beside
    // those that were packed.
    EXPECT_THAT(commit({job::master("GLACC", "4200-09", {"ACCNAM|รายได้อื่น ๆ อีก", "PARENT|4200-00"})}).at(0),
                StartsWith("OK"));
    EXPECT_EQ(company.rows("GLACC", {{"ACCNUM", "4200-09"}}).size(), 1u);
}

TEST_F(Books, ADamagedTableStopsTheWholeBatchAndIsNamed)
{
    // Taken before any stock has moved. Put back later, it is a sound index that knows none of the
    // rows.
    const std::string emptyIndex = support::readBytes(company.folder() / "STCRD.CDX");
    write(job::purchase);
    commit(std::vector<Lines>(12, job::sale));
    const auto sound = filesIn(company.folder());
    // A copy of the file with some bytes overwritten and its length unchanged, so that only the
    // content is wrong.
    const auto changed = [&](const std::string &file, std::size_t offset, std::string_view bytes) {
        return sound.at(file).substr(0, offset) + std::string(bytes) + sound.at(file).substr(offset + bytes.size());
    };
    const std::string &sales = sound.at("ARTRN.DBF");
    const std::size_t headerLength = xbase::loadLittle<std::uint16_t>(&sales[8]);
    const std::size_t rowLength = xbase::loadLittle<std::uint16_t>(&sales[10]);
    const std::size_t firstRoot = xbase::loadLittle<std::uint32_t>(&sound.at("ARTRN.CDX")[1536]);
    // Raises the count of rows from 12 to 15. The byte after the twelfth row is then replaced by
    // three rows of zeros and one byte more, so the length fits the count and only the rows
    // themselves are empty.
    std::string crashed = changed("ARTRN.DBF", 4, "\x0F");
    crashed.replace(headerLength + 12 * rowLength, 1, 3 * rowLength + 1, '\0');

    struct Case {
        std::string file;
        std::string bytes;
        std::string code;
        std::vector<std::string> named;
        // Set for damage to the table itself that a run which only reads has to refuse as well.
        bool whenReadToo = false;
    };
    const Case cases[] = {
        {"STCRD.DBF", sound.at("STCRD.DBF").substr(0, sound.at("STCRD.DBF").size() - 100), "TABLE_DAMAGED", {"STCRD"}},
        // An index is named by its tag, or by its file where the list of tags is what is damaged.
        {"ISVAT.CDX", std::string(sound.at("ISVAT.CDX").size(), '\x7F'), "INDEX_ERROR", {"ISVAT", "ISVAT.CDX"}},
        {"ARTRN.CDX", changed("ARTRN.CDX", 1536 + 12, "\xFF\x7F"), "INDEX_ERROR", {"ARTRN", "ดัชนี ARTRN1 "}},
        {"STCRD.CDX", emptyIndex, "INDEX_ERROR", {"STCRD", "ดัชนี STCRD1 "}},
        // As after an edit by a program that does not keep the index: the next sale would take that number again.
        {"ARTRN.DBF", changed("ARTRN.DBF", sales.find("IV6900004"), "IV6900013"), "INDEX_ERROR", {"ARTRN", "Reindex"}},
        {"ARTRN.CDX",
         changed("ARTRN.CDX", firstRoot + 4, sound.at("ARTRN.CDX").substr(1536, 4)),
         "INDEX_ERROR",
         {"ARTRN", "ดัชนี ARTRN1 "}},
        {"ARTRN.DBF",
         changed("ARTRN.DBF", sales.find("VATRAT") + 17, "\x05"),
         "TABLE_DAMAGED",
         {"ARTRN", "VATRAT"},
         true},
        {"ARTRN.DBF", crashed, "TABLE_DAMAGED", {"ARTRN", "ระเบียนที่"}, true},
        {"ARMAS.DBF",
         changed("ARMAS.DBF", sound.at("ARMAS.DBF").find("CUSCOD"), "CUSTOM"),
         "TABLE_DAMAGED",
         {"ARMAS", "CUSCOD"},
         true},
    };
    for (const auto &[file, bytes, code, named, whenReadToo] : cases) {
        SCOPED_TRACE(file + " " + named.back());
        support::writeBytes(company.folder() / file, bytes);
        const auto damaged = filesIn(company.folder());
        // The journal stands before the sale that meets the damage, so a batch that wrote as it
        // went would be caught by the comparison below.
        const std::string reply = company.run("BATCH", batchOf({job::journal, job::sale})).reply;
        EXPECT_THAT(reply, StartsWith("ERR|" + code + "|"));
        for (const std::string &name : named)
            EXPECT_THAT(reply, HasSubstr(name));
        // Not gtest's regular expressions, which on Windows know no brackets.
        EXPECT_FALSE(std::regex_search(reply, std::regex("[a-z]+ [a-z]+"))) << "the reason is Thai: " << reply;
        if (whenReadToo)
            EXPECT_THAT(company.run("HEALTH_CHECK", {"OVERDUE_DAYS|30"}).reply, StartsWith("ERR|" + code + "|"));
        // The engine may not repair the file or write to any other one.
        EXPECT_TRUE(filesIn(company.folder()) == damaged);
        putBack(company.folder(), sound);
    }
}

TEST_F(Books, AnIndexEntryThatLeadsToAnotherRowIsADamagedIndexInTablesReadAndWritten)
{
    // Uses 5370-06, one of the two accounts whose entries are swapped in the first case.
    const Lines journal =
        withoutRows(job::journal) + Lines{"LINE|5370-06|1-01|ค่าใช้จ่ายเบ็ดเตล็ด|0|100.00", "LINE|1111-00|||1|100.00"};
    const auto sound = filesIn(company.folder());
    struct Case {
        const char *index;
        const char *tag;
        std::string first;
        std::string second;
        Lines job;
    };
    const Case cases[] = {
        // Read without a lock: a sample of the tag agrees with the rows, the whole check is not made.
        {"GLACC.CDX", "GLACC1", "5370-01", "5370-06", journal},
        {"ISTAB.CDX", "ISTAB1", "501-01", "501-02", journal},
        {"ISTAB.CDX", "ISTAB1", "501-03", "501-02", job::sale},
        // Written by the job.
        {"ARMAS.CDX", "ARMAS1", "C0001", "C0002", job::sale},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(std::string(test.tag) + " " + test.first);
        // Each key still leads to a row that exists, so the fault shows only when the row is
        // compared with the key.
        swapEntries(company.folder() / test.index, test.tag, test.first, test.second);
        const auto damaged = filesIn(company.folder());
        const std::string reply = company.run("BATCH", batchOf({test.job})).reply;
        EXPECT_THAT(reply, AllOf(StartsWith("ERR|INDEX_ERROR|"), HasSubstr(std::string("ดัชนี ") + test.tag + " "),
                                 HasSubstr("Reindex")));
        EXPECT_TRUE(filesIn(company.folder()) == damaged);
        putBack(company.folder(), sound);
    }
    // With the company put back the same voucher goes through, so the refusals above came from the
    // swapped entries.
    EXPECT_THAT(commit({journal}).at(0), StartsWith("OK|DOCNUM="));
}

TEST_F(Books, ATrialIsYOrNAndAnyOtherWordIsRefusedBeforeAnythingIsDone)
{
    const auto batch = [&](const std::string &trial) {
        return company.run("BATCH", Lines{"TRIAL|" + trial} + batchOf({job::journal}));
    };
    const auto before = filesIn(company.folder());
    // Words that might be meant as yes or no are not guessed at: a trial taken for a real run
    // would write to the books.
    for (const std::string trial : {"YES", "1", "T", "true", "NO", "Y Y", "-"}) {
        const support::JobOutcome outcome = batch(trial);
        EXPECT_THAT(outcome.reply, StartsWith("ERR|BAD_VALUE|")) << trial;
        EXPECT_THAT(outcome.reply, HasSubstr("TRIAL")) << trial;
        EXPECT_THAT(outcome.output, IsEmpty()) << trial;
    }
    // Nor is a trial said where it is not read: in a job of the batch, or in a job that is no batch.
    EXPECT_THAT(company.run("BATCH", batchOf({job::journal + Lines{"TRIAL|Y"}})).reply, StartsWith("ERR|BAD_VALUE|"));
    EXPECT_THAT(company.run("GL_COMMIT", job::journal + Lines{"TRIAL|Y"}).reply, StartsWith("ERR|BAD_VALUE|"));
    // Small letters and blanks around the word make no difference. A trial gives the results of a
    // real run and leaves the company as it was.
    for (const std::string trial : {"Y", "y", " Y "})
        EXPECT_THAT(batch(trial).output, ElementsAre(StartsWith("RESULT|1|OK|"))) << trial;
    // Accepted here because the batch itself is a trial; the same line in a job was refused above,
    // where the batch did not say so.
    EXPECT_THAT(company.run("BATCH", Lines{"TRIAL|Y"} + batchOf({job::journal + Lines{"TRIAL|y"}})).output,
                ElementsAre(StartsWith("RESULT|1|OK|")));
    EXPECT_TRUE(filesIn(company.folder()) == before);
    EXPECT_THAT(restorePoints(company.folder()), IsEmpty());

    for (const std::string trial : {"N", "n", ""})
        EXPECT_THAT(batch(trial).output, ElementsAre(StartsWith("RESULT|1|OK|"))) << trial;
    // One voucher for each of the three words that mean no trial, the empty one among them.
    EXPECT_EQ(company.rows("GLJNL").size(), 3u);
}

TEST_F(Books, AJobsWordsAreReadOneWayAndAKeyGivenTwiceMustAgree)
{
    const support::TempDir exchange;
    const fs::path out = exchange / "out.txt";
    const auto head = [&](const fs::path &folder, const std::string &mode) {
        return Lines{"MODE|" + mode, "DATADIR|" + xbase::pathText(folder), "OUTFILE|" + xbase::pathText(out)};
    };
    // Takes out the lines with the same key before adding the new one, so that the job holds the
    // word once and is refused for that word, not for a key given twice.
    const auto with = [](Lines job, const std::string &line) {
        const std::string key = line.substr(0, line.find('|') + 1);
        std::erase_if(job, [&](const std::string &each) { return each.starts_with(key); });
        job.push_back(line);
        return job;
    };
    const Lines batch = head(company.folder(), "BATCH");
    const support::TempDir elsewhere;
    const std::string company2 = "DATADIR|" + xbase::pathText(elsewhere.path());

    struct Refused {
        Lines job;
        std::string named;
    };
    std::vector<Refused> cases;
    // The doubtful word stands in the second job each time, so the test also shows that the first
    // is not written before all of them have been read.
    for (const std::string word : {"YES", "1", "true", "NO", "-", "Y N"}) {
        cases.push_back({batch + batchOf({job::journal, with(job::sale, "POSTGL|" + word)}), "POSTGL"});
        cases.push_back({batch + batchOf({job::journal, with(job::sale, "CUTBAL|" + word)}), "CUTBAL"});
        cases.push_back({batch + batchOf({job::journal, with(job::vatRecord, "LATE|" + word)}), "LATE"});
    }
    cases.push_back({head(company.folder(), "SALES_COMMIT") + with(job::sale, "POSTGL|1"), "POSTGL"});
    // A line given again in the head, where `+` would take the place of the first.
    const auto twice = [](Lines job, const std::string &line) {
        // Puts the line at the end of the head, before the first job. In a single job, which has
        // no such line, it goes to the end.
        job.insert(std::ranges::find(job, "JOB_START"), line);
        return job;
    };
    cases.push_back({twice(batch + Lines{"TRIAL|Y"} + batchOf({job::journal}), "TRIAL|N"), "TRIAL"});
    cases.push_back({twice(batch + batchOf({job::journal}), company2), "DATADIR"});
    cases.push_back(
        {twice(batch + batchOf({job::journal}), "OUTFILE|" + xbase::pathText(exchange / "other.txt")), "OUTFILE"});
    cases.push_back({batch + batchOf({job::journal, twice(job::sale, "POSTGL|N")}), "POSTGL"});
    // The first DATADIR names the company itself, the second another folder. Even a key that makes
    // no difference elsewhere must agree with itself.
    cases.push_back(
        {batch + batchOf({twice(job::journal + Lines{"DATADIR|" + xbase::pathText(company.folder())}, company2)}),
         "DATADIR"});
    const auto before = filesIn(company.folder());
    for (const auto &[lines, named] : cases) {
        SCOPED_TRACE(lines.back() + " " + named);
        // Runs the real program, so that the exit code and the files it leaves are checked too.
        const support::ProgramOutcome outcome = support::runEngineProgram(lines);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.reply, StartsWith("ERR|BAD_VALUE|"));
        EXPECT_THAT(outcome.reply, HasSubstr(named));
        EXPECT_FALSE(fs::exists(out));
        EXPECT_TRUE(filesIn(company.folder()) == before);
    }
    EXPECT_THAT(restorePoints(company.folder()), IsEmpty());

    // The output is checked against each company that the job names, the batch's and its jobs' alike.
    const TestCompany other(0);
    const Lines intoAJobsCompany = Lines{"MODE|BATCH", "DATADIR|" + xbase::pathText(other.folder()),
                                         "OUTFILE|" + xbase::pathText(company.folder() / "ARMAS.DBF")} +
                                   batchOf({job::journal + Lines{"DATADIR|" + xbase::pathText(company.folder())}});
    EXPECT_THAT(support::runEngineProgram(intoAJobsCompany).reply, StartsWith("ERR|OUTPUT_IN_DATADIR|"));
    EXPECT_TRUE(filesIn(company.folder()) == before);

    // The register is compared as the commit compares it; a key given twice alike is given once.
    for (const std::string target : {"armas", "Armas", " aRMAS "}) {
        // Each turn adds a customer, so the count gives a code not used before: with 13 rows
        // C0813, in the next turn C0814.
        const std::string code = "C08" + std::to_string(company.rows("ARMAS").size());
        EXPECT_THAT(support::runEngineProgram(batch + Lines{"TRIAL|N", "TRIAL|N"} +
                                              batchOf({job::master(target, code, {"CUSNAM|บริษัท ทดสอบ"})}))
                        .reply,
                    StartsWith("OK|"))
            << target;
        EXPECT_THAT(support::readBytes(out), StartsWith("RESULT|1|OK|")) << target;
        EXPECT_EQ(company.rows("ARMAS", {{"CUSCOD", code}}).size(), 1u) << target;
    }
    for (const std::string posted : {"y", "n", ""}) {
        const Lines sale = with(job::sale, "POSTGL|" + posted);
        EXPECT_THAT(support::runEngineProgram(batch + batchOf({with(sale, "CUTBAL|n")})).reply, StartsWith("OK|"));
        EXPECT_THAT(support::readBytes(out), StartsWith("RESULT|1|OK|"));
    }
    // Of the three sales only "y" posts. "n" and the empty word both end as N, which makes the two
    // rows counted next.
    EXPECT_EQ(company.rows("ARTRN", {{"POSTGL", "Y"}}).size(), 1u);
    EXPECT_EQ(company.rows("ARTRN", {{"POSTGL", "N"}}).size(), 2u);
}

TEST_F(Books, ADamagedHeaderOrAFilePastTwoGigabytesIsNamedAlikeInEveryMode)
{
    write(job::purchase);
    commit(std::vector<Lines>(12, job::sale));
    const fs::path sales = company.folder() / "ARTRN.DBF";
    const auto sound = filesIn(company.folder());
    const std::string &header = sound.at("ARTRN.DBF");
    const std::size_t rowLength = xbase::loadLittle<std::uint16_t>(&header[10]);
    // The descriptions of the fields begin at 32 and take 32 bytes each. The last one therefore
    // starts 32 bytes before this mark, and its name ends at the first zero.
    const std::size_t terminator = header.find('\x0D', 32);
    const std::string lastField =
        header.substr(terminator - 32, header.find('\0', terminator - 32) - (terminator - 32));
    // Pads the name with zeros to the 11 bytes that it takes in the header, so that a longer name
    // with the same beginning is not found instead.
    const auto field = [&](const std::string &name) { return header.find(name + std::string(11 - name.size(), '\0')); };
    const auto changed = [&](std::size_t offset, std::string bytes) {
        // The offset and the bytes are copied into the function, because it runs long after this
        // call has returned.
        return [&, offset, bytes] {
            support::writeBytes(sales, std::string(header).replace(offset, bytes.size(), bytes));
        };
    };
    constexpr std::uint64_t pastTwoGigabytes = 0x80000000;
    std::string count(4, '\0');
    // 12 real rows and 50,000 that were never written, 50012 in all, stored with the lowest byte
    // first as 5C C3 00 00.
    xbase::storeLittle(count.data(), std::uint32_t{12 + 50'000});
    const auto points = restorePoints(company.folder());
    const std::size_t vouchers = company.rows("GLJNL").size();

    const std::pair<std::function<void()>, std::vector<std::string>> cases[] = {
        {changed(field("VATRAT") + 12, std::string("\xFF\x7F\0\0", 4)), {"ARTRN", "VATRAT"}},
        {changed(field("VATRAT") + 12, std::string(1, static_cast<char>(header[field("VATRAT") + 12] + 1))),
         {"ARTRN", "VATRAT"}},
        {changed(field("DOCNUM") + 11, "X"), {"ARTRN", "DOCNUM"}},
        {changed(field("DOCNUM") + 11, "Q"), {"ARTRN", "DOCNUM"}},
        {changed(terminator, std::string(1, '\0')), {"ARTRN", lastField}},
        // As a crash leaves a table: counted rows of zeros beyond the last one written.
        {[&] {
             support::writeBytes(sales, std::string(header).replace(4, 4, count));
             // Grown to fit the count, so the size of the file gives nothing away. The first row
             // of zeros is the thirteenth, and that is the one to be named.
             fs::resize_file(sales, header.size() + 50'000 * rowLength);
         },
         {"ARTRN", "ระเบียนที่ 13 "}},
        {[&] { fs::resize_file(sales, pastTwoGigabytes); }, {"ARTRN", "2 GB"}},
        {[&] { fs::resize_file(company.folder() / "ARTRN.CDX", pastTwoGigabytes); }, {"ARTRN", "2 GB"}},
    };
    for (const auto &[damage, named] : cases) {
        SCOPED_TRACE(named.back());
        damage();
        // A set keeps equal replies once, so one entry at the end means that the three modes gave
        // the same text.
        std::set<std::string> replies;
        for (const auto &[mode, lines] : std::initializer_list<std::pair<const char *, Lines>>{
                 {"SCAN", {}}, {"HEALTH_CHECK", {"OVERDUE_DAYS|30"}}, {"BATCH", batchOf({job::journal, job::sale})}}) {
            const std::string reply = company.run(mode, lines).reply;
            EXPECT_THAT(reply, StartsWith("ERR|TABLE_DAMAGED|")) << mode;
            for (const std::string &name : named)
                EXPECT_THAT(reply, HasSubstr(name)) << mode;
            replies.insert(reply);
        }
        EXPECT_EQ(replies.size(), 1u) << "every mode names the same";
        EXPECT_EQ(restorePoints(company.folder()), points) << "nothing was written";
        EXPECT_EQ(company.rows("GLJNL").size(), vouchers);
        // The files are cut back to their size first: putBack() reads a file whole before it
        // compares it, and one of them may be 2 GB long here.
        for (const char *file : {"ARTRN.DBF", "ARTRN.CDX"})
            fs::resize_file(company.folder() / file, sound.at(file).size());
        putBack(company.folder(), sound);
    }
}

TEST_F(Books, ATableOrTagListThatExpressWouldNotReadAsWrittenIsNamedAlikeInEveryMode)
{
    commit(std::vector<Lines>(3, job::sale));
    const auto sound = filesIn(company.folder());
    const std::string &header = sound.at("ARTRN.DBF");
    const std::size_t terminator = header.find('\x0D', 32);
    const std::string lastField =
        header.substr(terminator - 32, header.find('\0', terminator - 32) - (terminator - 32));
    const auto field = [&](const std::string &name) { return header.find(name + std::string(11 - name.size(), '\0')); };
    // Only describes the damage, as a file and its new content; the loop below writes it.
    const auto changed = [&](const std::string &file, std::size_t offset, const std::string &bytes) {
        return std::pair{file, std::string(sound.at(file)).replace(offset, bytes.size(), bytes)};
    };
    // The list of tags is one leaf whose last key, ARTRN1, is written whole at its end and the others by their last
    // letter before it: "8765432ARTRN1".
    const std::string &index = sound.at("ARTRN.CDX");
    const std::size_t tagsEnd = xbase::loadLittle<std::uint32_t>(index.data()) + 512;
    // The changes to the list of tags rely on this layout, so the test stops here if the bytes lie
    // elsewhere.
    ASSERT_EQ(index.substr(tagsEnd - 13, 13), "8765432ARTRN1");

    struct Case {
        std::pair<std::string, std::string> damage;
        std::string code;
        std::vector<std::string> named;
    };
    // The last four cases change single letters in the list of tags. Six before the end, the A
    // becomes the character before it; seven before the end, ARTRN2 turns into a second ARTRN1 or
    // into ARTRN9, out of order; three before the end, a zero cuts into a name.
    const Case cases[] = {
        {changed("ARTRN.DBF", field("SONUM"), std::string("POSTGL\0", 7)), "TABLE_DAMAGED", {"ARTRN", "POSTGL"}},
        {changed("ARTRN.DBF", 28, "\x03"), "TABLE_DAMAGED", {"ARTRN", "ARTRN.FPT"}},
        {changed("ARTRN.DBF", 29, "\x03"), "TABLE_DAMAGED", {"ARTRN", "0x03"}},
        {changed("ARTRN.DBF", field("SHIPTO") + 11, "M"), "TABLE_DAMAGED", {"ARTRN", "SHIPTO"}},
        {changed("ARTRN.DBF", field("DEPCOD") + 11, "M"), "TABLE_DAMAGED", {"ARTRN", "ARTRN.FPT"}},
        {changed("ARTRN.DBF", terminator, " "), "TABLE_DAMAGED", {"ARTRN", lastField, "เครื่องหมายจบ"}},
        {changed("ARTRN.DBF", xbase::loadLittle<std::uint16_t>(&header[8]), std::string(1, '\0')),
         "TABLE_DAMAGED",
         {"ARTRN", "ระเบียนที่ 1 "}},
        {changed("ARTRN.CDX", tagsEnd - 6, "@"), "INDEX_ERROR", {"ARTRN.CDX", "Reindex"}},
        {changed("ARTRN.CDX", tagsEnd - 7, "1"), "INDEX_ERROR", {"ARTRN.CDX", "Reindex"}},
        {changed("ARTRN.CDX", tagsEnd - 7, "9"), "INDEX_ERROR", {"ARTRN.CDX", "Reindex"}},
        {changed("ARTRN.CDX", tagsEnd - 3, std::string(1, '\0')), "INDEX_ERROR", {"ARTRN.CDX", "Reindex"}},
    };
    const support::TempDir exchange;
    const auto points = restorePoints(company.folder());
    for (const auto &[damage, code, named] : cases) {
        SCOPED_TRACE(named.back());
        support::writeBytes(company.folder() / damage.first, damage.second);
        const auto damaged = filesIn(company.folder());
        std::set<std::string> replies;
        for (const auto &[mode, lines] : std::initializer_list<std::pair<const char *, Lines>>{
                 {"SCAN", {}}, {"HEALTH_CHECK", {"OVERDUE_DAYS|30"}}, {"BATCH", batchOf({job::journal, job::sale})}}) {
            const support::ProgramOutcome outcome = support::runEngineProgram(
                Lines{std::string("MODE|") + mode, "DATADIR|" + xbase::pathText(company.folder()),
                      "OUTFILE|" + xbase::pathText(exchange / "out.txt")} +
                lines);
            EXPECT_THAT(outcome.reply, StartsWith("ERR|" + code + "|")) << mode;
            for (const std::string &name : named)
                EXPECT_THAT(outcome.reply, HasSubstr(name)) << mode;
            // Each kind of damage has a reason of its own, and the general words for an unknown
            // type would not help the user find it.
            EXPECT_THAT(outcome.reply, Not(HasSubstr("ชนิดที่ไม่รู้จัก"))) << mode;
            // A mode that reads may not leave half an output behind either.
            EXPECT_FALSE(fs::exists(exchange / "out.txt")) << mode;
            replies.insert(outcome.reply);
        }
        EXPECT_EQ(replies.size(), 1u) << "every mode names the same";
        EXPECT_TRUE(filesIn(company.folder()) == damaged) << "nothing was written";
        EXPECT_EQ(restorePoints(company.folder()), points);
        putBack(company.folder(), sound);
    }
    // The sound company is scanned without complaint, so the checks do not refuse a table as the
    // engine writes it.
    EXPECT_THAT(support::runEngineProgram(Lines{"MODE|SCAN", "DATADIR|" + xbase::pathText(company.folder()),
                                                "OUTFILE|" + xbase::pathText(exchange / "out.txt")})
                    .reply,
                StartsWith("OK|"));
}
TEST_F(Books, MemoryThatRunsOutIsRefusedInThai)
{
    const auto before = filesIn(company.folder());
    // The wrapped file is an index that a sale needs, so memory fails in the midst of the work
    // rather than at the start.
    WithoutMemoryFor noMemory("ARTRN.CDX");
    const std::string reply = company.run("BATCH", batchOf({job::sale}), noMemory).reply;
    EXPECT_THAT(reply, StartsWith("ERR|OUT_OF_MEMORY|หน่วยความจำ"));
    EXPECT_TRUE(filesIn(company.folder()) == before);
}

TEST(Programs, CheckAnIndexOfNearlyTwoGigabytesInLittleMemory)
{
    SKIP_WITHOUT_LINUX_TOOLS();
    const TestCompany company(0);
    // Sparse: beyond its pages the file holds nothing, and reading it whole would take 2 GB.
    fs::resize_file(company.folder() / "ARTRN.CDX", 0x7FFFFFFF);
    const support::TempDir temp;
    // A trial, so that the huge index is read and checked but not written.
    const Lines head = {"MODE|BATCH", "DATADIR|" + xbase::pathText(company.folder()),
                        "OUTFILE|" + xbase::pathText(temp / "out.txt"), "TRIAL|Y"};
    std::string text;
    for (const std::string &line : head + batchOf({job::sale}))
        text += line + "\r\n";
    support::writeBytes(temp / "job.txt", common::utf8ToTis620(text));
    // GNU time gives the most memory that the engine held, in kilobytes.
    support::outputOf({"/usr/bin/time", "-f", "%M", "-o", (temp / "memory.txt").string(),
                       support::bundledProgram("engine/morvane_engine").string(), (temp / "job.txt").string(),
                       (temp / "reply.txt").string()});
    EXPECT_EQ(support::readBytes(temp / "reply.txt"), "OK|ROWS=1|FAILED=0\r\n");
    EXPECT_THAT(support::readBytes(temp / "out.txt"), StartsWith("RESULT|1|OK|"));
    // The figure is in kilobytes, hence the division. 400 MB lies far below what reading the whole
    // file would take.
    EXPECT_LT(std::stod(support::readBytes(temp / "memory.txt")) / 1024, 400) << "megabytes";
    EXPECT_THAT(support::checkCompany(company.folder()), IsEmpty());
}

TEST_F(Books, NoJobWritesItsOutputIntoTheCompanyFolder)
{
    const fs::path folder = company.folder();
    const auto outFile = [&](const fs::path &path) { return Lines{"OUTFILE|" + xbase::pathText(path)}; };
    // The folder is reached in different ways: by a table's name, in small letters, through "..",
    // in a subfolder that does not exist yet, and as a folder for output.
    const std::pair<std::string, Lines> cases[] = {
        {"BATCH", outFile(folder / "ARMAS.DBF") + batchOf({job::journal})},
        {"SCAN", outFile(folder / "armas.dbf")},
        {"EXPORT_GL", outFile(folder / "mv_backup" / ".." / "GLACC.DBF")},
        {"PREFLIGHT", outFile(folder / "mv_backup" / "findings.txt") + Lines{"LINE|CUS|C0001"}},
        {"CPA_PACK", {"FISCAL_YEAR|2026", "OUTDIR|" + xbase::pathText(folder / ".")}},
    };
    const auto before = filesIn(folder);
    for (const auto &[mode, lines] : cases) {
        EXPECT_THAT(company.run(mode, lines).reply, StartsWith("ERR|OUTPUT_IN_DATADIR|")) << mode;
        EXPECT_TRUE(filesIn(folder) == before) << mode;
        // The check comes before any folder is made, including the one for restore points that two
        // of these paths go through.
        EXPECT_FALSE(fs::exists(folder / "mv_backup")) << mode;
    }

    // A second path to the company, here a link, is the company too; so is ".." after it, which leaves its target.
    const support::TempDir elsewhere;
    // Where the system lets no link be made, this part is passed over and the rest of the test
    // still runs.
    std::error_code cannotLink;
    fs::create_directory_symlink(folder, elsewhere / "alias", cannotLink);
    if (!cannotLink) {
        // The second path goes through the link and then up, which leads to the parent of the
        // company and not of the link. With the company's own name added it is the company folder
        // again.
        for (const fs::path &path : {elsewhere / "alias" / "ARMAS.DBF", elsewhere / "alias" / ".." / folder.filename()})
            EXPECT_THAT(company.run("SCAN", outFile(path)).reply, StartsWith("ERR|OUTPUT_IN_DATADIR|")) << path;
        EXPECT_TRUE(filesIn(folder) == before);
    }
    // The folder above the company is allowed, so it is not enough for the two paths to begin
    // alike.
    EXPECT_THAT(company.run("SCAN", outFile(folder.parent_path() / "scan.txt")).reply, StartsWith("OK|"));

    // Nor is a table written through a link that lies where the output is first written.
    fs::create_hard_link(folder / "ARMAS.DBF", elsewhere / "scan.txt.part");
    EXPECT_THAT(company.run("SCAN", outFile(elsewhere / "scan.txt")).reply, StartsWith("OK|"));
    EXPECT_TRUE(filesIn(folder) == before);
}

TEST_F(Books, NoReplyIsWrittenIntoTheCompanyFolder)
{
    const support::TempDir exchange;
    const auto before = filesIn(company.folder());
    // Of a job that can be read, and of one that cannot.
    for (const Lines &lines : {Lines{}, Lines{"JOB_START"}}) {
        support::writeBytes(exchange / "job", support::jobFile(company.folder(), "SCAN", lines, exchange / "out"));
        // The reply is checked before the job's content matters: both jobs give 2, for there is no
        // place where the error could be told.
        EXPECT_EQ(jobs::runFiles(exchange / "job", company.folder() / "ARMAS.DBF"), 2);
        EXPECT_TRUE(filesIn(company.folder()) == before);
    }
    // The job file is still the one from the last turn, which cannot be read. With a reply outside
    // the company its error can now be told, and the code is 1.
    EXPECT_EQ(jobs::runFiles(exchange / "job", exchange / "reply"), 1);
    EXPECT_THAT(support::readBytes(exchange / "reply"), StartsWith("ERR|BAD_JOB_FILE|"));
}

TEST_F(Books, ABatchWritesOnlyToItsOwnFolderAndOnlyWhenItsFileIsWhole)
{
    const TestCompany other(0);
    const auto before = filesIn(other.folder());
    // The job names the other folder, yet it must be written to the company that the run was
    // started for.
    write(job::journal + Lines{"DATADIR|" + xbase::pathText(other.folder())});
    EXPECT_EQ(company.rows("GLJNL").size(), 1u);

    // The second job begins and never ends, as in a file that was cut off. The first is whole, but
    // it may not be written either.
    EXPECT_THAT(other.run("BATCH", batchOf({job::journal}) + Lines{"JOB_START"} + job::journal).reply,
                StartsWith("ERR|BAD_JOB_FILE"));
    // The folder for the output does not exist. This has to be found out before the commit, or the
    // voucher would be saved with no result to show for it.
    EXPECT_THAT(
        other
            .run("BATCH", Lines{"OUTFILE|" + xbase::pathText(other.folder().parent_path() / "none" / "out.txt")} +
                              batchOf({job::journal}))
            .reply,
        StartsWith("ERR|IO_ERROR"));
    EXPECT_TRUE(filesIn(other.folder()) == before);
}
