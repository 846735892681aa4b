// One job of every commit mode, as the app writes them, for a sample company; and what the tests here share.
#pragma once

#include "tests/company_checker/company_checker.h"
#include "tests/engine_support/test_company.h"

#include <gmock/gmock.h>

#include <set>

using support::Cells;
using support::Lines;
using support::TestCompany;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::StartsWith;

/// A later line overrides an earlier one with the same key (support::overridden).
inline Lines operator+(Lines job, const Lines &more)
{
    // The left job is taken by value, so the shared constants below are copied, not changed, each
    // time a variant is built from them.
    return support::overridden(std::move(job), more);
}

// Leaves the header lines in their order and drops just the rows, so that a test can add rows of
// its own with operator+ without the sample's being mixed in.
inline Lines withoutRows(Lines job)
{
    std::erase_if(job, [](const std::string &line) { return line.starts_with("LINE|"); });
    return job;
}

namespace job {

// clang-format off
inline const Lines head = {"BACKUP|NONE", "DOCNUM|", "DOCDAT|20261216", "USERID|MORVANE"};

/// 2 of P-0001 and a service, VAT included, less 107 off the bill.
inline const Lines sale = head + Lines{
    "MODE|SALES_COMMIT", "PREFIX|IV", "RECTYP|3", "VAT|Y", "VATRAT|7.0", "CUSCOD|C0001", "DEPCOD|1-03", "PAYTRM|30",
    "AMOUNT|1177.00", "DISCAMT|107.00", "AFTDISC|1070.00", "TOTAL|1070.00", "NETVAL|1000.00", "VATAMT|70.00",
    "NETAMT|1070.00", "REMARK|ส่งของวันจันทร์", "CUTBAL|Y", "POSTGL|Y",
    "LINE|P-0001||01|2.0|321.00|0.00|642.00|545.45|1", "LINE|SV-001|ค่าส่ง|01|1|540.00|5.00|535.00|454.55|1"};

/// 10 of P-0001 at 100, VAT on top.
inline const Lines tenAtHundred = head + Lines{
    "VATRAT|7", "AMOUNT|1000.00", "DISCAMT|0.00", "NETVAL|1000.00", "VATAMT|70.00", "NETAMT|1070.00",
    "LINE|P-0001||01|10|100.00|0.00|1000.00|1000.00|1"};
// Inherits the amounts of tenAtHundred: 10 at 100.00 make 1000.00, 7 % VAT adds 70.00, and NETAMT
// is 1070.00, the sum that payment settles below.
inline const Lines purchase =
    tenAtHundred + Lines{"MODE|PURCHASE_COMMIT", "PREFIX|RR", "SUPCOD|S0001", "REFNUM|INV-77", "POSTGL|Y"};
// The customer code starts with a Thai letter, so this job also takes text outside ASCII through a
// key field.
inline const Lines creditNote = tenAtHundred + Lines{"MODE|CN_COMMIT", "PREFIX|SR", "CUSCOD|ก-001", "POSTGL|Y"};
// RCVDAT lies nine days after the DOCDAT of 20261216 that comes from head. Unlike purchase and
// creditNote, this job and the two after it carry no POSTGL line.
inline const Lines purchaseOrder = tenAtHundred + Lines{"MODE|PO_COMMIT", "PREFIX|PO", "SUPCOD|S0001", "RCVDAT|20261225"};
inline const Lines salesOrder = tenAtHundred + Lines{"MODE|SO_COMMIT", "PREFIX|SO", "CUSCOD|C0001"};
inline const Lines quotation = tenAtHundred + Lines{"MODE|QT_COMMIT", "PREFIX|QT", "CUSCOD|C0001"};

// Refers to IV6900001 by number and does not create it. In a company without documents, a job that
// is given that number has to be committed first for the row to find it.
inline const Lines receipt =
    head + Lines{"MODE|RECEIPT_COMMIT", "PREFIX|RE", "CUSCOD|C0001", "NETAMT|70.00", "LINE|IV6900001|70.00"};
// Settles RR6900001 in full, 1070.00 being the NETAMT of purchase, while receipt above brings in
// just 70.00.
inline const Lines payment =
    head + Lines{"MODE|PAYMENT_COMMIT", "PREFIX|PS", "SUPCOD|S0001", "NETAMT|1070.00", "LINE|RR6900001|1070.00"};

// Has no MODE and no rows, so it is a base for the four jobs that follow and not a job by itself.
// TAX is 3.00 % of the 1000.00 before VAT, not of the 1070.00 with it.
inline const Lines paidNow = head + Lines{
    "VATRAT|7", "AMOUNT|1000.00", "NETVAL|1000.00", "VATAMT|70.00", "NETAMT|1070.00", "PAYTYPE|TRANSFER", "BNKACC|S1",
    "TAX|30.00", "TAXRAT|3.00", "TAXTYP|S53", "TAXCOND|1", "TAXDES|ค่าบริการ", "POSTGL|Y"};
// CHEQUE replaces the TRANSFER of paidNow because it comes later. BNKACC stays S1, and the cheque
// number is added to it.
inline const Lines otherExpense = paidNow + Lines{
    "MODE|OE_COMMIT", "PREFIX|OE", "SUPCOD|S0004", "PAYTYPE|CHEQUE", "CHQNUM|1234567", "LINE|5200-05||1000.00|1000.00"};
// Keeps the TRANSFER and the bank account S1 of paidNow, so a change to that base changes this job
// too.
inline const Lines otherIncome =
    paidNow + Lines{"MODE|OI_COMMIT", "PREFIX|OI", "CUSCOD|C0001", "LINE|INC-01||1000.00|1000.00"};
// The row has a description but no code in its first field, unlike the rows of otherExpense and
// otherIncome.
inline const Lines depositPaid =
    paidNow + Lines{"MODE|AE_COMMIT", "PREFIX|AE", "SUPCOD|S0001", "PAYTYPE|CASH", "LINE||มัดจำ|1000.00|1000.00"};
// The empty BNKACC line is needed: without it the S1 of paidNow would remain in the job.
inline const Lines depositReceived = paidNow + Lines{
    "MODE|AI_COMMIT", "PREFIX|AI", "CUSCOD|C0001", "PAYTYPE|CHEQUE", "BNKACC|", "CHQNUM|55", "LINE||มัดจำ|1000.00|1000.00"};

// Built without head, so it has neither USERID nor BACKUP. The two rows carry 0 and 1 as their
// side with 100.00 each, and NETAMT is the total of one side, 100.00, not of both.
inline const Lines journal = {
    "MODE|GL_COMMIT", "VOUCHER|", "JNLTYP|00", "PREFIX|JV", "DOCDAT|20270105", "DESCRP|ค่าน้ำมัน", "NETAMT|100.00",
    "LINE|5200-02|1-01|ค่าน้ำมันรถ|0|100.00", "LINE|1111-00|||1|100.00"};
// NETAMT is the net of both rows: 5 at 100 come in and 1 at 100 goes out, 500 - 100 = 400.00. A
// change to a quantity has to be carried into it.
inline const Lines adjustment = head + Lines{
    "MODE|STOCK_ADJ_COMMIT", "PREFIX|AJ", "DOCTYP|AJ", "CUTBAL|Y", "NETAMT|400.00",
    "LINE|P-0001||02|5|100.0000|1", "LINE|สค-01||01|-1|100.0000|1"};
// The invoice is of November but VATPRD names December, so its date and its tax period differ on
// purpose. VAT01 is 7 % of AMT01.
inline const Lines vatRecord = {
    "MODE|VAT_COMMIT", "VATREC|P", "VATDAT|20261118", "DOCDAT|20261118", "VATPRD|20261201", "DOCNUM|TAX-690001",
    "PRENAM|บจก.", "DESCRP|ทดสอบ", "TAXID|0105500000002", "ORGNUM|2", "AMT01|1000.00", "VAT01|70.00"};
// TAXAMT must follow the other two figures: 3.00 % of 1000.00 is 30.00.
inline const Lines withholding = {
    "MODE|WHT_COMMIT", "TAXNUM|WHT-690001", "TAXDAT|20261218", "REFNUM|OE6900001", "PEOPLE|S0005", "TAXTYP|S03",
    "AMOUNT|1000.00", "TAXRAT|3.00", "TAXAMT|30.00"};
// clang-format on

inline Lines master(const std::string &target, const std::string &code, const Lines &values)
{
    // The values are added last, so a test can also replace one of the four lines given here, such
    // as USERID.
    return Lines{"MODE|MASTER_UPSERT", "USERID|MORVANE", "TARGET|" + target, "ENTITYCODE|" + code} + values;
}

} // namespace job

/// The folders of mv_backup that the app offers to restore from: those with files in them.
inline std::set<std::filesystem::path> restorePoints(const std::filesystem::path &company)
{
    std::set<std::filesystem::path> points;
    // Iterating over a folder that does not exist throws, so a company that has no mv_backup yet
    // gives an empty set instead.
    if (std::filesystem::exists(company / "mv_backup")) {
        for (const auto &entry : std::filesystem::directory_iterator(company / "mv_backup")) {
            if (!support::filesIn(entry.path()).empty())
                points.insert(entry.path());
        }
    }
    return points;
}

/// A company without documents, which is checked as a whole when the test ends.
class Books : public testing::Test {
protected:
    // A fixture derived from this one can pass a number to start with documents. Tests that use
    // Books directly get none.
    explicit Books(int documents = 0) : company(documents) {}
    // GoogleTest calls this even after a fatal failure in the test's body, and the company is
    // still there, being a member. A derived fixture that overrides it has to call it, or the
    // check is lost.
    void TearDown() override { EXPECT_THAT(support::checkCompany(company.folder()), IsEmpty()); }

    /// Each job's result without "RESULT|n|".
    Lines commit(const std::vector<Lines> &jobs)
    {
        // All the jobs go into a single BATCH run. The outcome's ok() speaks for that run, while
        // the fate of a single job is in its own result line, which the caller has to check.
        support::JobOutcome outcome = company.run("BATCH", support::batchOf(jobs));
        EXPECT_TRUE(outcome.ok()) << outcome.reply;
        for (std::size_t index = 0; index < outcome.output.size(); ++index) {
            // Results must come in the order of the jobs and count from 1, so the first job
            // answers with "RESULT|1|".
            const std::string start = "RESULT|" + std::to_string(index + 1) + "|";
            EXPECT_THAT(outcome.output[index], StartsWith(start));
            outcome.output[index].erase(0, start.size());
        }
        return outcome.output;
    }

    /// Gives the number of the document, which must be accepted.
    std::string write(const Lines &job)
    {
        // With no result at all, at(0) throws and fails the test instead of reading past the end.
        const std::string result = commit({job}).at(0);
        EXPECT_THAT(result, StartsWith("OK|DOCNUM="));
        // "OK|DOCNUM=" is 10 characters long, so "OK|DOCNUM=IV6900001|..." gives IV6900001. If no
        // bar follows, the rest of the line is taken.
        return result.substr(10, result.find('|', 10) - 10);
    }

    /// "ACCOUNT amount" for each line, credits with a minus.
    Lines voucher(const std::string &number) const
    {
        Lines lines;
        // TRNTYP 0 is the debit side. A credit of 100.00 to 1111-00 reads "1111-00 -100.00"; the
        // amount stays the text of the table and is not parsed.
        for (Cells &line : company.rows("GLJNLIT", {{"VOUCHER", number}}))
            lines.push_back(line["ACCNUM"] + (line["TRNTYP"] == "0" ? " " : " -") + line["AMOUNT"]);
        return lines;
    }

    // Exactly one row has to match the condition: none or two fail as well. Cells not named in the
    // values may hold anything.
    void expectRow(const std::string &table, const Cells &where, const Cells &values) const
    {
        EXPECT_THAT(company.rows(table, where), ElementsAre(IsSupersetOf(values))) << table;
    }

    TestCompany company;
};
