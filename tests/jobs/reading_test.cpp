// The scan, the preflight, the sample company, and the two programs as they are run.
#include "common/tis620.h"
#include "engine/books/company.h"
#include "tests/jobs/sample_jobs.h"
#include "tools/sample_company/layouts.h"

#include <algorithm>

namespace fs = std::filesystem;
using testing::Contains;

TEST_F(Books, TheScanGivesBooksWidthsAndSamplesThatWork)
{
    commit({job::sale, job::sale + Lines{"CUSCOD|C0002"}, job::receipt, job::purchase});
    // A bar inside a name would split the line of the scan into one field too many. The line for
    // HP below shows it as "/".
    company.set("ISRUN", {{"PREFIX", "HP"}}, {{"FLGVAT", ""}, {"POSDES", "ซื้อ|สด"}});
    company.edit([](books::Company &books) { books.table("APMAS").remove(books.table("APMAS").read(2)); });

    // Looks at the time of each file rather than its bytes, so that even writing the same content
    // again would be noticed.
    const auto times = [&] {
        std::map<fs::path, fs::file_time_type> all;
        for (const auto &entry : fs::directory_iterator(company.folder()))
            all[entry.path()] = entry.last_write_time();
        return all;
    };
    const auto before = times();
    const Lines output = company.run("SCAN").output;
    company.run("PREFLIGHT", {"LINE|LOCK|ARTRN"});
    EXPECT_TRUE(times() == before);

    // IV6900003 is the next number after the two sales above, while AJ, which no job here has
    // used, still begins at 1.
    EXPECT_THAT(output, IsSupersetOf({"PRD|20260101|20261231|20270101|20271231", "BOOK|IV|IV|ขายเงินเชื่อ|IV6900003|1",
                                      "BOOK|AJ|AJ|ปรับปรุงสินค้า|AJ6900001|0", "BOOK|HP|HP|ซื้อ/สด|HP6900001|2",
                                      "STAT|ARMAS=13|APMAS=8|STMAS=23|ARTRN=3|APTRN=1", "SCHEMA|STMAS|STKCOD|C|20",
                                      "SCHEMA|ARTRN|BILL_DOCNUM|C|12"}));
    EXPECT_THAT(output, Contains(AllOf(StartsWith("SAMPLE|CUSCOD=C0002|SUPCOD=S0001|STKCOD=P-0001|"),
                                       HasSubstr("|ACCNUM=5110-00|SALESDOC=IV6900002|PURDOC=RR6900001"))));

    // A receipt would be refused for a bill whose VAT falls due on payment.
    company.set("ARTRN", {{"DOCNUM", "IV6900002"}}, {{"SRV_VATTYP", "2"}});
    // The same bill was offered as the sample above, so it is this one field that takes it off.
    EXPECT_THAT(company.run("SCAN").output, Not(Contains(HasSubstr("SALESDOC=IV6900002"))));
}

TEST_F(Books, ThePreflightNamesWhatIsMissingClosedOrTaken)
{
    commit({job::sale, job::purchase, job::payment});
    // Closes January only, so of the dates asked about below 20260131 falls into a locked period
    // while 20271231 remains open.
    company.set("ISPRD", {}, {{"LOCK1", "Y"}});
    company.set("GLACC", {{"ACCNUM", "1111-50"}}, {{"STATUS", "I"}});
    // A question and its finding; an empty finding means that the preflight has nothing to say.
    // The paid bill comes from the payment committed above.
    const std::pair<std::string, std::string> cases[] = {
        {"LOCK|ARTRN,NONE", ""},
        {"DATE|20271231", ""},
        {"DATE|20260131", "PERIOD_ERR|20260131|PERIOD_LOCKED"},
        {"DATE|20251231", "PERIOD_ERR|20251231|NOT_OPEN"},
        {"CUS|ก-001", ""},
        {"CUS|C000", "MISSING|CUS|C000"},
        {"SUP|C0001", "MISSING|SUP|C0001"},
        {"STK|P-0001|02", ""},
        {"STK|GRAB-FOOD|01", ""},
        {"STK|P-0002|02", "MISSING|LOC|P-0002|02"},
        {"STK|X|01", "MISSING|STK|X"},
        {"BILL_AR|IV6900001", ""},
        {"BILL_AR|RR6900001", "MISSING|BILL_AR|RR6900001"},
        {"BILL_AP|RR6900001", "PAID_BILL|BILL_AP|RR6900001"},
        {"GLACC|1111-00", ""},
        {"GLACC|9", "MISSING|GLACC|9"},
        {"GLACC|1100-00", "HEADER_ACC|GLACC|1100-00"},
        {"GLACC|1111-50", "INACTIVE|GLACC|1111-50"},
        {"GL_VOUCHER|JV1", ""},
        {"GL_VOUCHER|IV6900001", "DUP_VOUCHER|GLJNL|IV6900001"},
    };
    Lines questions;
    Lines findings;
    for (const auto &[question, finding] : cases) {
        questions.push_back("LINE|" + question);
        if (!finding.empty())
            findings.push_back(finding);
    }
    // All questions go in one run. The findings must come in the order of the questions, with no
    // line for those that are in order.
    EXPECT_EQ(company.run("PREFLIGHT", questions).output, findings);
}

TEST_F(Books, AnOlderReleaseWithoutSomeFieldsAndTagsTakesDocumentsToo)
{
    for (xbase::TableSpec table : sample::tableSpecs()) {
        if (!books::isOneOf(table.name, "ISVAT ARTRN GLJNLIT STCRD"))
            continue;
        // Both files go, so that no old index with entries for other rows stays beside the table
        // that is made without tags.
        for (const char *extension : {".DBF", ".CDX"})
            fs::remove(company.folder() / (table.name + extension));
        std::erase_if(table.fields,
                      [](const auto &field) { return books::isOneOf(field.name, "TAXID ORGNUM PRENAM"); });
        table.tags.clear();
        xbase::createTable(company.folder(), table);
    }
    const std::string number = write(job::sale);
    expectRow("ISVAT", {}, {{"DESCRP", "บริษัท รุ่งอรุณการพิมพ์ จำกัด"}});
    EXPECT_TRUE(company.run("SALES_REVERT", {"DOCNUM|" + number}).ok());
    // A sale and its reversal must cancel out in the balances, also where tables have neither
    // these fields nor any tag.
    EXPECT_THAT(support::recordedBalances(company.folder()), IsEmpty());
}

TEST(SampleCompany, IsSoundAndTheSameEveryTime)
{
    const TestCompany company;
    EXPECT_THAT(support::checkCompany(company.folder()), IsEmpty());
    // A folder that already holds a company is refused and not written over.
    EXPECT_THROW(sample::writeCompany(company.folder()), std::runtime_error);

    const TestCompany again;
    const auto files = support::filesIn(again.folder());
    for (const auto &[name, bytes] : support::filesIn(company.folder()))
        EXPECT_TRUE(bytes.substr(4) == files.at(name).substr(4)) << name; // A table begins with the day it was written.

    for (int month = 1; month <= 12; ++month) {
        // The first day of the month as a number: month 3 gives 20260001 + 300 = 20260301.
        const std::string first = std::to_string(20260001 + 100 * month);
        for (const char *form : {"S03", "S53"})
            EXPECT_FALSE(company.rows("ISTAX", {{"TAXPRD", first}, {"TAXTYP", form}}).empty()) << first;
        for (const char *side : {"P", "S"})
            EXPECT_FALSE(company.rows("ISVAT", {{"VATPRD", first}, {"VATREC", side}}).empty()) << first;
    }
}

TEST(CompanyChecker, NoticesABalanceThatDiffersFromItsDocuments)
{
    const TestCompany company(30);
    const auto sound = support::filesIn(company.folder());
    // A table and one figure in it. Each is spoiled alone, so a checker that overlooks one of them
    // fails under the name of that table.
    const std::pair<std::string, std::string> figures[] = {
        {"GLJNLIT", "AMOUNT"}, {"GLBAL", "DEBIT3"}, {"STLOC", "LOCBAL"},   {"STMAS", "TOTVAL"}, {"ARMAS", "BALANCE"},
        {"APBAL", "RR1"},      {"APTRN", "REMAMT"}, {"ARRCPCQ", "RCVAMT"}, {"ISVAT", "VAT01"},  {"BKTRN", "AMOUNT"},
    };
    for (const auto &[name, field] : figures) {
        // Changes the figure by the smallest amount of money, so that a checker with too wide a
        // tolerance is found out.
        company.edit(
            [&](books::Company &books) { books.table(name).update(books.table(name).read(1).addNumber(field, 0.01)); });
        EXPECT_FALSE(support::checkCompany(company.folder()).empty()) << name;
        // Leaves the next case with a single wrong figure. The index is put back too, since an
        // update may have touched it.
        for (const char *extension : {".DBF", ".CDX"})
            support::writeBytes(company.folder() / (name + extension), sound.at(name + extension));
    }
}

TEST(Programs, WriteACompanyUnderAThaiPathThatOtherReadersAgreeWith)
{
    SKIP_WITHOUT_LINUX_TOOLS();
    const support::TempDir temp;
    const std::string folder = (temp / "บริษัท ทดสอบ").string();
    // Starts without documents, which is why the numbers expected below begin at 1.
    support::outputOf({support::bundledProgram("sample_company").string(), folder, "--documents", "0"});

    // The whole job is put together as UTF-8 and converted once, Thai paths included. The engine
    // thus reads these names as TIS-620, while its arguments and the files on disk are named in
    // UTF-8.
    std::string text = "MODE|BATCH\r\nDATADIR|" + folder + "\r\nOUTFILE|" + (temp / "ผล.txt").string() + "\r\n";
    for (const std::string &line : support::batchOf({job::sale, job::creditNote}))
        text += line + "\r\n";
    support::writeBytes(temp / "งาน.txt", common::utf8ToTis620(text));
    support::outputOf({support::bundledProgram("engine/morvane_engine").string(), (temp / "งาน.txt").string(),
                       (temp / "reply.txt").string()});
    EXPECT_EQ(support::readBytes(temp / "reply.txt"), "OK|ROWS=2|FAILED=0\r\n");
    EXPECT_EQ(support::readBytes(temp / "ผล.txt"),
              "RESULT|1|OK|DOCNUM=IV6900001|ROWS=2\r\nRESULT|2|OK|DOCNUM=SR6900001|ROWS=1\r\n");

    // The table is read by a library that shares no code with the engine, so an error that the
    // engine makes alike in reading and writing would still show.
    const char *script = "import dbfread, sys\n"
                         "for r in dbfread.DBF(sys.argv[1], encoding='cp874', ignore_missing_memofile=True):\n"
                         "    print(r['DOCNUM'], r['DOCDAT'], r['CUSCOD'], r['NETAMT'], r['PAYTRM'])";
    EXPECT_EQ(support::outputOf({"/usr/bin/python3", "-Xutf8", "-c", script, folder + "/ARTRN.DBF"}),
              "IV6900001 2026-12-16 C0001 1070.0 30\nSR6900001 2026-12-16 ก-001 1070.0 0\n");
    // The same for the index: each line is a key of the tag and the number of its row, so the
    // order of the keys and the rows they lead to are both checked.
    EXPECT_EQ(support::outputOf({"index_dump", "--type=char", "--tag=ARTRN2", folder + "/ARTRN.CDX"}),
              "3IV6900001 1\n5SR6900001 2\n");
}
