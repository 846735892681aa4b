// A company without documents into which rows are put directly, and ways to read what the reports write.
#pragma once

#include "engine/books/company.h"
#include "engine/jobs/job.h"
#include "tests/engine_support/test_company.h"

#include <gmock/gmock.h>

using namespace testing;
using support::Cells;
using support::Lines;
using support::TestCompany;

// Empty fields keep their place, which lets the tests address a column by its number.
inline Lines fieldsOf(const std::string &line)
{
    const auto fields = jobs::split(line, '|');
    return {fields.begin(), fields.end()};
}

/// The lines of one tag, without it.
inline Lines tagged(const support::JobOutcome &outcome, const std::string &tag)
{
    // A failed run could otherwise look like a run without findings to a test that expects an
    // empty list.
    EXPECT_TRUE(outcome.ok()) << outcome.reply;
    Lines lines;
    for (const std::string &line : outcome.output) {
        if (line.starts_with(tag + '|'))
            lines.push_back(line.substr(tag.size() + 1));
    }
    return lines;
}

/// By the name of the file without ".txt": its lines after the first.
inline std::map<std::string, Lines> auditorPack(const TestCompany &company, int year, const std::string &asOf = "")
{
    // The folder lasts until this function returns, so the files are read into memory before that.
    const support::TempDir folder;
    const auto outcome = company.run("CPA_PACK", {"FISCAL_YEAR|" + std::to_string(year), "ASOF|" + asOf,
                                                  "OUTDIR|" + xbase::pathText(folder.path())});
    EXPECT_TRUE(outcome.ok()) << outcome.reply;
    std::map<std::string, Lines> files;
    for (const auto &[name, bytes] : support::filesIn(folder.path())) {
        const auto lines = jobs::split(bytes, '\n');
        Lines &kept = files[name.substr(0, name.find(".txt"))];
        // The count starts at 1 to skip the heading and stops before the empty piece after the
        // last newline. Each line loses its final character, and the Thai text becomes UTF-8 to
        // match the literals in the tests.
        for (std::size_t index = 1; index + 1 < lines.size(); ++index)
            kept.push_back(common::tis620ToUtf8(lines[index].substr(0, lines[index].size() - 1)));
    }
    return files;
}

// Rows go straight into the tables without passing through a job, so a test can create states that
// no job would write. Unlike Books, nothing checks the company afterwards.
class Planted : public Test {
protected:
    // Fields that are not named stay blank, which several tests rely on.
    void plant(const std::string &tableName, const Cells &cells)
    {
        company.edit([&](books::Company &open) {
            xbase::Record row = open.table(tableName).blank();
            for (const auto &[field, value] : cells)
                row.setText(field, books::thai(value));
            open.table(tableName).append(row);
        });
    }

    /// One that has not been posted to the balances.
    void voucher(const char *number, const char *date, const char *debit, const char *credit, const char *amount)
    {
        plant("GLJNL", {{"VOUCHER", number}, {"VOUDAT", date}, {"TRNSTAT", "U"}});
        // Side 0 is the debit and 1 the credit, both with the same amount, so the voucher
        // balances.
        for (const auto &[side, account] : Cells{{"0", debit}, {"1", credit}}) {
            plant("GLJNLIT",
                  {{"VOUCHER", number}, {"VOUDAT", date}, {"ACCNUM", account}, {"TRNTYP", side}, {"AMOUNT", amount}});
        }
    }

    // Has no documents but does have master data, such as account 1111-00 and item P-0001.
    TestCompany company{0};
};
