// The exports, on rows laid down as Express itself writes them.
#include "engine/books/company.h"
#include "engine/jobs/job.h"
#include "tests/engine_support/test_company.h"
#include "tools/sample_company/layouts.h"

#include <gmock/gmock.h>

namespace {

using namespace support;
using testing::ElementsAre;
using testing::StartsWith;

class Exports : public testing::Test {
protected:
    // Adds one customer and one supplier that the tests refer to as XC and XS. XC has a branch
    // number and no address; XS has an address and no branch. m_company is already built here,
    // since members come before the constructor's body.
    Exports()
    {
        add("ARMAS", {{{"CUSCOD", "XC"}, {"PRENAM", "บจก."}, {"CUSNAM", "ลูกค้า"}, {"TAXID", "111"}, {"ORGNUM", "2"}}});
        add("APMAS", {{{"SUPCOD", "XS"},
                       {"PRENAM", "นาย"},
                       {"SUPNAM", "สมชาย ใจดี"},
                       {"TAXID", "222"},
                       {"ADDR01", "1 ถนน"},
                       {"ZIPCOD", "10110"}}});
    }

    // Each row starts as a blank record, so a field that a test does not name stays blank, as the
    // fallbacks tested below need. Nothing checks the rows against each other, which lets a test
    // lay down a line without its document.
    void add(const std::string &tableName, const std::vector<Cells> &rows) const
    {
        m_company.edit([&](books::Company &company) {
            xbase::Table &table = company.table(tableName);
            for (const Cells &cells : rows) {
                xbase::Record record = table.blank();
                for (const auto &[field, value] : cells)
                    record.setText(field, books::thai(value));
                table.append(record);
            }
        });
    }

    /// Without the line of column names.
    Lines records(const std::string &mode, const Lines &filter = {}) const
    {
        // A failed job gives its reply as the only line, so a test can expect an error with the
        // same matcher as rows. A job that succeeds must have written its heading line even when
        // no row matches, because that line is taken off here and left out of the count.
        const JobOutcome outcome = m_company.run(mode, filter);
        if (!outcome.ok())
            return {outcome.reply};
        EXPECT_EQ(outcome.reply, "OK|ROWS=" + std::to_string(outcome.output.size() - 1));
        return {outcome.output.begin() + 1, outcome.output.end()};
    }

    // Made with 0 documents, so the rows a test adds are the documents its export finds.
    const TestCompany m_company{0};
};

TEST_F(Exports, ChooseDocumentsByKindDayAndBook)
{
    // Status "N" is a document in force and "C" a cancelled one.
    const auto bill = [](const char *type, const char *number, const char *day, const char *status = "N") {
        return Cells{{"RECTYP", type}, {"DOCNUM", number}, {"DOCDAT", day}, {"DOCSTAT", status}};
    };
    // Laid down out of order on purpose: the exports below list them in ascending order. Kinds 1
    // and 3 are both sales, and kind 5 is a credit note.
    add("ARTRN", {bill("3", "IV4", "20260501"), bill("3", "IV3", "20260430"), bill("1", "HS1", "20260401"),
                  bill("3", "IV1", "20260331"), bill("3", "IV2", "20260415", "C"), bill("5", "SR1", "20260415")});

    // Both ends belong to the range: HS1 on 1 April and IV3 on 30 April stay, while IV1 and IV4,
    // each one day outside, go. IV2 lies within it but is cancelled.
    const Lines april{"DATEFROM|20260401", "DATETO|20260430"};
    EXPECT_THAT(records("EXPORT_SALES", april), ElementsAre(StartsWith("HS1|"), StartsWith("IV3|")));
    EXPECT_THAT(records("EXPORT_SALES", {"PREFIX|IV"}),
                ElementsAre(StartsWith("IV1|"), StartsWith("IV3|"), StartsWith("IV4|")));
    EXPECT_THAT(records("EXPORT_CN", april), ElementsAre(StartsWith("SR1|")));
    // A range that ends before it begins is valid and empty, whereas a day that does not exist,
    // such as 31 February, is an error.
    EXPECT_THAT(records("EXPORT_SALES", {"DATEFROM|20260501", "DATETO|20260401"}), ElementsAre());
    EXPECT_THAT(records("EXPORT_SALES", {"DATEFROM|20260231"}), ElementsAre(StartsWith("ERR|")));
    // The target must be one of the known names, so a path to a table that does exist is refused
    // too.
    EXPECT_THAT(records("EXPORT_MASTER", {"TARGET|../ARMAS"}), ElementsAre(StartsWith("ERR|UNKNOWN_TARGET")));
}

TEST_F(Exports, GiveABillsOwnLinesInBaseUnits)
{
    // NETVAL, VATAMT and NETAMT belong to the whole bill. The export gives them on its first line
    // only, so adding up the column counts the bill once.
    add("ARTRN", {{{"RECTYP", "3"},
                   {"DOCNUM", "X1"},
                   {"DOCDAT", "20260401"},
                   {"CUSCOD", "XC"},
                   {"FLGVAT", "2"},
                   {"DISCAMT", "10"},
                   {"NETVAL", "1070"},
                   {"VATAMT", "74.9"},
                   {"NETAMT", "1144.9"}}});
    // The remark numbered "@1" is the one exported for the bill; the plain "1" is passed over. Its
    // bar turns into a slash, since a bar would start a new field.
    add("ARTRNRM", {{{"DOCNUM", "X1"}, {"SEQNUM", "@1"}, {"REMARK", "a|b"}},
                    {{"DOCNUM", "X1"}, {"SEQNUM", "1"}, {"REMARK", "line"}}});
    // SEQNUM is padded on the left, which puts "  2" before " 10" although the row for 10 is added
    // first. PART names a parent item in PSTKCOD, and BOUGHT belongs to the supplier XS instead of
    // the bill's customer, so neither is exported. The other lines without PEOPLE are kept.
    add("STCRD", {{{"DOCNUM", "X1"}, {"SEQNUM", " 10"}, {"STKCOD", "FREE"}, {"TRNQTY", "0.5"}, {"UNITPR", "8.125"}},
                  {{"DOCNUM", "X1"},
                   {"SEQNUM", "  2"},
                   {"STKCOD", "DOZEN"},
                   {"LOCCOD", "01"},
                   {"PEOPLE", "XC"},
                   {"TRNQTY", "2"},
                   {"TFACTOR", "12"},
                   {"UNITPR", "600"},
                   {"DISC", "10%"},
                   {"DISCAMT", "120"},
                   {"TRNVAL", "1080"}},
                  // Worked out in a copy of 7 × 1234.5671: the row holds no discount, whatever rounding left.
                  {{"DOCNUM", "X1"},
                   {"SEQNUM", "  4"},
                   {"STKCOD", "ROUNDED"},
                   {"TRNQTY", "7"},
                   {"UNITPR", "1234.57"},
                   {"TRNVAL", "8641.97"}},
                  {{"DOCNUM", "X1"}, {"SEQNUM", "  3"}, {"STKCOD", "PART"}, {"PSTKCOD", "DOZEN"}},
                  {{"DOCNUM", "X1"}, {"SEQNUM", "  1"}, {"STKCOD", "BOUGHT"}, {"PEOPLE", "XS"}}});

    // DOZEN is turned into base units: 2 × 12 = 24 pieces at 600 / 12 = 50.00. ROUNDED has no
    // factor and keeps its 7; 7 × 1234.57 is 8641.99, and the 0.02 above its value must not appear
    // as a discount. The price 8.125 keeps its third decimal.
    EXPECT_THAT(
        records("EXPORT_SALES"),
        ElementsAre(
            "X1|X1|20260401|XC|||01|0|10.00|a/b|DOZEN||24|50.00|120.00|E|บจก. ลูกค้า|1080.00|1070.00|74.90|1144.90",
            "X1|X1|20260401|XC||||0|10.00|a/b|ROUNDED||7|1234.57|0.00|E|บจก. ลูกค้า|8641.97|||",
            "X1|X1|20260401|XC||||0|10.00|a/b|FREE||0.5|8.125|0.00|E|บจก. ลูกค้า|0.00|||"));
}

TEST_F(Exports, NameTheCounterpartyOfEachVatRecord)
{
    // IV2 is cancelled only here: its VAT record has no status, and the export must still say C.
    add("ARTRN", {{{"DOCNUM", "IV1"}, {"CUSCOD", "XC"}}, {{"DOCNUM", "IV2"}, {"CUSCOD", "XC"}, {"DOCSTAT", "C"}}});
    // Sales take title, name, tax number and branch from the customer of the document, not from
    // DESCRP. The purchase has the number of a sale, IV1, but must not get that customer, so its
    // own DESCRP is split into title and name. IV1 passes the filter by its VATDAT, as its DOCDAT
    // lies before the range. IV2 has no VATDAT and uses DOCDAT for both.
    add("ISVAT", {{{"VATREC", "S"},
                   {"DOCNUM", "IV1"},
                   {"VATPRD", "20260401"},
                   {"VATDAT", "20260402"},
                   {"DOCDAT", "20260331"},
                   {"DESCRP", "ขายเชื่อให้ ลูกค้า"},
                   {"AMT01", "100"},
                   {"VAT01", "7"},
                   {"DOCSTAT", "N"}},
                  {{"VATREC", "S"}, {"DOCNUM", "IV2"}, {"DOCDAT", "20260403"}},
                  {{"VATREC", "P"},
                   {"DOCNUM", "IV1"},
                   {"VATDAT", "20260404"},
                   {"NEWNUM", "9"},
                   {"SELF_ADDED", "Y"},
                   {"DESCRP", "หจก.ผู้ขาย"},
                   {"REMARK", "r"}}});

    EXPECT_THAT(records("EXPORT_VAT", {"DATEFROM|20260401"}),
                ElementsAre("S|20260401||20260402|20260331|IV1|||บจก.|ลูกค้า|111|2|100.00|7.00|0.00|||N|",
                            "S|||20260403|20260403|IV2|||บจก.|ลูกค้า|111|2|0.00|0.00|0.00|||C|",
                            "P||9|20260404||IV1|||หจก.|ผู้ขาย||0|0.00|0.00|0.00||Y||r"));
}

TEST_F(Exports, LeaveOutTheWithholdingOfCancelledDocuments)
{
    add("APTRN", {{{"DOCNUM", "OE1"}, {"DOCDAT", "20260401"}}, {{"DOCNUM", "OE2"}, {"DOCSTAT", "C"}}});
    // W2 goes because its document OE2 is cancelled; W3 refers to no document and stays. W1 has no
    // tax number or address of its own and takes both from supplier XS, whose address and postcode
    // are joined. W3 keeps its own.
    add("ISTAX",
        {{{"TAXNUM", "W1"},
          {"REFNUM", "OE1"},
          {"TAXDAT", "20260402"},
          {"TAXPRD", "20260401"},
          {"PEOPLE", "XS"},
          {"NAME", "นายสมชาย ใจดี"},
          {"TAXTYP", "S03"},
          {"TAXCOND", "1"},
          {"TAXDES", "ค่าเช่า"},
          {"AMOUNT", "1000"},
          {"TAXRAT", "5"},
          {"TAXAMT", "50"}},
         {{"TAXNUM", "W2"}, {"REFNUM", "OE2"}, {"TAXDAT", "20260403"}},
         {{"TAXNUM", "W3"}, {"TAXDAT", "20260404"}, {"NAME", "นางเลิ้งค้าไม้"}, {"TAXID", "333"}, {"ADDR", "own"}}});

    // The title is cut from W1's name, but "นางเลิ้งค้าไม้" stays whole: it merely begins with the
    // letters of the title "นาง".
    EXPECT_THAT(
        records("EXPORT_WHT"),
        ElementsAre(
            "W1|20260402|OE1|20260401|20260401||XS|นาย|สมชาย ใจดี|222|0|S03|1|ค่าเช่า|1000.00|5.00|50.00||1 ถนน 10110",
            "W3|20260404|||||||นางเลิ้งค้าไม้|333|0||||0.00|0.00|0.00||own"));
}

TEST_F(Exports, GiveEachPayeeTheBranchOfItsMasterRecord)
{
    // The tax table has no field for the branch; a supplier's record has one in some releases.
    for (xbase::TableSpec table : sample::tableSpecs()) {
        if (table.name != "APMAS")
            continue;
        // The table and its index are removed before the table is made anew with the extra field.
        // This also loses supplier XS from the constructor, so the test adds its own.
        for (const char *extension : {".DBF", ".CDX"})
            std::filesystem::remove(m_company.folder() / (table.name + extension));
        table.fields.push_back({"ORGNUM", 'N', 5});
        xbase::createTable(m_company.folder(), table);
    }
    add("APMAS", {{{"SUPCOD", "XB"}, {"SUPNAM", "สาขาเจ็ด"}, {"ORGNUM", "7"}}});
    // One payee of each sort: a supplier, a customer, and a name without any code. The customer's
    // certificate has the type Z53 in place of S53.
    std::vector<Lines> payments{{"TAXNUM|W1", "TAXTYP|S53", "PEOPLE|XB"},
                                {"TAXNUM|W2", "TAXTYP|Z53", "PEOPLE|XC"},
                                {"TAXNUM|W3", "TAXTYP|S03", "NAME|ก"}};
    for (Lines &job : payments) {
        job.insert(job.begin(), "MODE|WHT_COMMIT");
        // The job's own branch has nowhere to go.
        job.insert(job.end(), {"TAXDAT|20260401", "ORGNUM|3", "AMOUNT|100", "TAXAMT|3"});
    }
    const JobOutcome committed = m_company.run("BATCH", batchOf(payments));
    ASSERT_THAT(committed.output, testing::Each(testing::HasSubstr("|OK")));

    // Field 0 is the certificate number and field 10 the branch. The 3 given by the jobs must
    // appear nowhere: W1 gets the supplier's 7, W2 the customer's 2, and W3, which has no master
    // record, 0.
    std::vector<std::string> branches;
    for (const std::string &line : records("EXPORT_WHT")) {
        const auto fields = jobs::split(line, '|');
        branches.push_back(std::string(fields.at(0)).append(" ").append(fields.at(10)));
    }
    EXPECT_THAT(branches, ElementsAre("W1 7", "W2 2", "W3 0"));
}

TEST_F(Exports, MarkExactlyTheIncomingBankMovementsWithAnR)
{
    // Direction "0" is money coming in and "1" money going out.
    const auto movement = [](const char *type, const char *direction, const char *day, const char *account = "S1") {
        return Cells{{"BKTRNTYP", type},  {"JNLTRNTYP", direction}, {"TRNDAT", day},
                     {"BNKACC", account}, {"CHQNUM", "7"},          {"NAME", "n"},
                     {"AMOUNT", "5"},     {"REMARK", "r"}};
    };
    add("BKTRN",
        {movement("BD", "0", "20260401"), movement("bR", "0", "20260402"), movement("QR", "1", "20260403"),
         movement("bP", "1", "20260404"), movement("bR", "0", "20260402", "S2"), movement("bR", "0", "20260405")});

    // BD gets an R for incoming and QR a P for outgoing, while bR and bP already tell their
    // direction and stay as they are. The account matches whatever its case, the movement on S2 is
    // left out, and DATETO includes its own day, so 4 April stays and 5 April goes.
    EXPECT_THAT(
        records("EXPORT_BKTRN", {"DATETO|20260404", "BNKACC|s1"}),
        ElementsAre("BDR|20260401|7|S1||n|5.00|5.00|7||r", StartsWith("bR|"), StartsWith("QRP|"), StartsWith("bP|")));
}

TEST_F(Exports, GiveTheCompanysParticulars)
{
    // An empty condition matches every live row, so the test need not know what the sample company
    // is called.
    m_company.set("ISINFO", {}, {{"THINAM", "บริษัท ก"}, {"TAXID", "1"}, {"ADDR01", "a"}, {"ADDR02", "b"}});
    EXPECT_THAT(m_company.run("COMPANY_INFO").output,
                ElementsAre(AllOf(StartsWith("COMPANY|บริษัท ก|1|"), testing::EndsWith("|a|b"))));
}

} // namespace
