/*
 * Runs the engine's SETUP_ commands on a test company and checks their replies, the rows in its
 * tables and the files in its folder. Commands take lines of the form KEY|value. Where nothing may
 * be written, or everything must be undoable, the files are captured beforehand and compared
 * afterwards. A company made with 0 reads back as DOCS=N and one made with 5 as DOCS=Y, which
 * decides what a set-up may still change.
 */
#include "tests/company_checker/company_checker.h"
#include "tests/engine_support/test_company.h"

#include <gmock/gmock.h>

using namespace support;
using namespace testing;
namespace fs = std::filesystem;

namespace {

// Counts folders only, in no particular order. The iterator throws when there is no mv_backup, so
// call this after a command that has made one.
std::vector<fs::path> restorePoints(const TestCompany &company)
{
    std::vector<fs::path> points;
    for (const auto &entry : fs::directory_iterator(company.folder() / "mv_backup")) {
        if (entry.is_directory())
            points.push_back(entry.path());
    }
    return points;
}

bool addAccount(const TestCompany &company, int number)
{
    return company.run("SETUP_GLACC_UPSERT", {"ACCNUM|5900-" + std::to_string(number), "ACCNAM|ค่าใช้จ่าย"}).ok();
}

} // namespace

TEST(EngineSetup, ReadsBackWhatWasApplied)
{
    const TestCompany company(0);
    ASSERT_TRUE(company
                    .run("SETUP_APPLY", {"THINAM|บริษัท ใหม่ จำกัด", "TAXID|0-1055-69008-88-1", "ORGNUM|12", "VATRAT|10",
                                         "ACCNUM00|9x-1", "ACCNUM02|-", "LINKGL|N", "START_YM|202707"})
                    .ok());

    // Values come back normalised: the tax number without dashes, 10 as 10.00, 9x-1 in capitals,
    // and "-" as an empty account. TELNUM and ACCNUM03 were not sent, yet are expected to have a
    // value.
    EXPECT_THAT(company.run("SETUP_READ").output,
                IsSupersetOf({"INFO|THINAM=บริษัท ใหม่ จำกัด", "INFO|TAXID=0105569008881", "INFO|ORGNUM=12",
                              "INFO|VATRAT=10.00", "INFO|TELNUM=02-000-8888", "ACC|ACCNUM00=9X-1", "ACC|ACCNUM02=",
                              "ACC|ACCNUM03=1130-02", "PRD|BEG1=20270701", "GLROW|1111-00|เงินสด|1|0"}));
    EXPECT_THAT(company.run("SETUP_READ").output, Contains(EndsWith("|DOCS=N")));
    // LINKGL|N was sent above and not refused, but the table must still say Y.
    EXPECT_EQ(company.rows("ISINFO")[0]["LINKGL"], "Y");
    // From July 2027 the first twelve months end in June 2028, and the twelve after them on 30
    // June 2029.
    EXPECT_EQ(company.rows("ISPRD")[0]["END12NY"], "20290630");
}

TEST(EngineSetup, RefusesWithoutWritingAnything)
{
    const TestCompany company(5);
    const auto before = filesIn(company.folder());
    // The third member is a piece of text that the error reply must contain.
    const std::tuple<const char *, Lines, const char *> cases[] = {
        {"SETUP_APPLY", {"THINAM|ใหม่", "START_YM|202602"}, "อ่านข้อมูลปัจจุบัน"},
        {"SETUP_APPLY", {"ACCNUM10|5370-06"}, "อ่านข้อมูลปัจจุบัน"},
        {"SETUP_APPLY", {"ACCNUM10|5999-99"}, "SETUP_IN_USE"},
        {"SETUP_APPLY", {"START_YM|202613"}, "BAD_DATE"},
        {"SETUP_APPLY", {"VATRAT|7%"}, "BAD_NUMBER"},
        {"SETUP_APPLY", {"ORGNUM|สาขา"}, "BAD_VALUE"},
        {"SETUP_GLACC_UPSERT", {"ACCNUM|1999-01", "ACCNAM|x", "PARENT|1999-00"}, "ACCOUNT_NOT_FOUND"},
        {"SETUP_GLACC_UPSERT", {"ACCNUM|1130-01", "GROUP|2"}, "MASTER_IN_USE"},
        {"SETUP_BKMAS_UPSERT", {"BNKACC|K10", "BNKNAM|x"}, "BAD_VALUE"},
        {"SETUP_BKMAS_UPSERT", {"BNKACC|K1"}, "MISSING_VALUE"},
        {"SETUP_BKMAS_UPSERT", {"BNKACC|K1", "BNKNAM|x", "BNKNUM|1234567890123"}, "BAD_VALUE"},
        {"SETUP_BKMAS_UPSERT", {"BNKACC|K1", "BNKNAM|x", "ACCNUM|1100-00"}, "HEADER_ACC"},
    };
    for (const auto &[mode, lines, reason] : cases)
        EXPECT_THAT(company.run(mode, lines).reply, AllOf(StartsWith("ERR|"), HasSubstr(reason))) << lines.back();
    // All the cases ran on the same folder, so a write by any of them shows here. EXPECT_TRUE
    // keeps a failure from printing the bytes of whole files, as EXPECT_EQ would.
    EXPECT_TRUE(filesIn(company.folder()) == before);
}

TEST(EngineSetup, KeepsWhatACompanyInUseHas)
{
    const TestCompany company(5);
    EXPECT_THAT(company.run("SETUP_READ").output, Contains(EndsWith("|DOCS=Y")));
    // Written straight into the tables, so that the commands below meet values they have to keep.
    company.set("ISPRD", {}, {{"LOCK1", "Y"}});
    company.set("GLACC", {{"ACCNUM", "5200-01"}}, {{"USEDEP", "Y"}});
    company.set("BKMAS", {{"BNKACC", "S1"}}, {{"BALFWD", "500"}});

    // 6000-00 is an expense, whatever its first digit.
    EXPECT_THAT(
        company.run("SETUP_APPLY", {"START_YM|202601", "ACCNUM10|2199-00", "ACCNUM34|5390-01", "ACCNUM45|3300-00"})
            .reply,
        StartsWith("OK"));
    EXPECT_TRUE(company.run("SETUP_GLACC_UPSERT", {"ACCNUM|5200-01", "ACCNAM|ค่าจ้าง", "USEDEP|N"}).ok());
    // The key s1 must find the row S1. Neither the empty BNKNUM nor the 0 for BALFWD may replace
    // what is there, while BRANCH is taken over.
    EXPECT_TRUE(company.run("SETUP_BKMAS_UPSERT", {"BNKACC|s1", "BRANCH|สีลม", "BNKNUM|", "BALFWD|0"}).ok());

    EXPECT_EQ(company.rows("ISPRD")[0]["LOCK1"], "Y");
    // Finding the row by its new name shows that the update was made, although its USEDEP|N was
    // not followed.
    EXPECT_THAT(company.rows("GLACC", {{"ACCNAM", "ค่าจ้าง"}}), ElementsAre(Contains(Pair("USEDEP", "Y"))));
    EXPECT_THAT(company.rows("BKMAS", {{"BNKACC", "S1"}}),
                ElementsAre(IsSupersetOf(Cells{{"BRANCH", "สีลม"}, {"BNKNUM", "0012345678"}, {"BALFWD", "500.00"}})));
}

TEST(EngineSetup, LeavesOneRestorePointThatUndoesTheWholeSetup)
{
    const TestCompany company(0);
    const auto before = filesIn(company.folder());
    ASSERT_TRUE(company.run("SETUP_APPLY", {"THINAM|ใหม่", "START_YM|203001"}).ok());
    // These accounts and the bank account below belong to the set-up just applied, so they must
    // add no restore points.
    for (int number = 10; number < 15; ++number)
        ASSERT_TRUE(addAccount(company, number));
    ASSERT_TRUE(company.run("SETUP_BKMAS_UPSERT", {"BNKACC|K1", "BNKNAM|กสิกร"}).ok());
    EXPECT_THAT(checkCompany(company.folder()), IsEmpty());

    const auto points = restorePoints(company);
    ASSERT_THAT(points, SizeIs(1));
    // Lays the saved files over the present ones, in memory only. A file that the restore point
    // lacks keeps its present bytes, so equality also means that the set-up changed or added no
    // such file.
    auto restored = filesIn(company.folder());
    for (const auto &[name, bytes] : filesIn(points[0]))
        restored[name] = bytes;
    EXPECT_TRUE(restored == before);

    // Somebody else's change, and a new set-up, can each be gone back to.
    company.set("GLACC", {{"ACCNUM", "5200-01"}}, {{"USEDEP", "Y"}});
    // The change made by set() is not the set-up's own, so this account needs a second restore
    // point before it is written; the new SETUP_APPLY makes the third.
    ASSERT_TRUE(addAccount(company, 20));
    ASSERT_TRUE(company.run("SETUP_APPLY", {"THINAM|ใหม่กว่า"}).ok());
    EXPECT_THAT(restorePoints(company), SizeIs(3));
}
