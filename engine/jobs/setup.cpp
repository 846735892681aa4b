/*
 * Writes a company's set-up out as lines of keyed fields, and hands set-up jobs over to the books
 * layer. Reading goes table by table and ends with one line of counts; a line built up with
 * field() stays open until endLine(). The writing functions take typed values out of the job and
 * pass them on, so the rules for accounts and banks are applied in books. A month that cannot be
 * used ends the job with a Refusal.
 */
#include "engine/jobs/setup.h"

#include "engine/books/refusal.h"
#include "engine/books/setup.h"
#include "engine/jobs/commits.h"

namespace jobs {

namespace {

// Walks the rows one by one, so the cost grows with the table. A table that the company does not
// have counts as 0.
std::size_t liveRowCount(books::Company &company, const char *tableName)
{
    std::size_t count = 0;
    if (const books::Table *table = company.database().findTable(tableName)) {
        for ([[maybe_unused]] const books::Row row : table->rows())
            ++count;
    }
    return count;
}

// An empty month gives no date, which the caller can tell from a bad month: that one throws.
std::optional<common::Date> periodStart(const Value &month)
{
    if (month.empty())
        return std::nullopt;
    // The added day makes the month a whole date: "202401" is parsed as "20240101", 1 January
    // 2024.
    const auto day = common::parseYmd(month.text() + "01");
    // The range also catches years of the Buddhist era, which parse as dates: 256701 gives the
    // year 2567 and is refused.
    if (!day || int(day->year()) < 1900 || int(day->year()) > 2400)
        throw books::Refusal("BAD_DATE", "{} \"{}\" ไม่ใช่เดือนในรูปแบบ yyyymm (ค.ศ.)", {month.name(), month.view()});
    return day;
}

} // namespace

void readSetup(books::Company &company, const Job &, Output &output)
{
    const books::Record info = company.info();
    for (const char *field : {"THINAM", "ENGNAM", "TAXID", "TRDREG", "ORGNUM", "ORGSTR", "ADDR01", "ADDR02", "TELNUM"})
        output.line({"INFO", keyed(field, info.trimmed(field))});
    output.line({"INFO", keyed("VATRAT", common::formatFixed(info.number("VATRAT"), 2))});
    for (const std::string &field : books::bindingFields())
        output.line({"ACC", keyed(field, info.trimmed(field.c_str()))});

    for (const books::Row periods : company.table("ISPRD").rows())
        output.line({"PRD", keyed("BEG1", periods.text("BEG1"))});
    // Each account also whole, as the set-up's workbook would change it: the page asks before it writes over a company
    // in use.
    for (const books::Row account : company.table("GLACC").rows()) {
        // Each account gives two lines: GLROW by position, then GLACC with a name to each value.
        output.line(
            {"GLROW", account.text("ACCNUM"), account.text("ACCNAM"), account.text("GROUP"), account.text("ACCTYP")});
        output.field("GLACC");
        for (const char *field : {"ACCNUM", "ACCNAM", "ACCNAM2", "PARENT", "GROUP", "ACCTYP"})
            output.field(keyed(field, account.trimmed(field)));
        output.field(keyed("LEVEL", common::formatFixed(account.number("LEVEL"), 0)));
        output.endLine();
    }
    // Looked up with findTable, so that a company without this table gets no BKMAS lines and the
    // reading goes on.
    if (const books::Table *banks = company.database().findTable("BKMAS")) {
        for (const books::Row bank : banks->rows()) {
            output.field("BKMAS");
            for (const char *field : {"BNKACC", "BNKNAM", "BRANCH", "SHORTNAM", "BNKNUM", "ACCNUM"})
                output.field(keyed(field, bank.trimmed(field)));
            output.field(keyed("BALFWD", common::formatFixed(bank.number("BALFWD"), 2)));
            output.endLine();
        }
    }

    output.field("COUNTS");
    // Absent tables are written too, with 0, so the line has the same five keys for any company.
    for (const auto &[key, table] :
         {std::pair("GL", "GLACC"), {"BK", "BKMAS"}, {"AR", "ARMAS"}, {"AP", "APMAS"}, {"ST", "STMAS"}})
        output.field(keyed(key, liveRowCount(company, table)));
    output.field(keyed("DOCS", books::holdsDocuments(company) ? "Y" : "N"));
    output.endLine();
}

std::string applySetup(books::Company &company, const Job &job)
{
    // The month is worked out before books::applySetup is entered, so a bad one is refused before
    // that call has changed anything.
    books::applySetup(company, masterValues(job), periodStart(job["START_YM"]));
    return {};
}

std::string upsertGlAccount(books::Company &company, const Job &job)
{
    return books::upsertChartAccount(company, job["ACCNUM"].required().view(), masterValues(job));
}

std::string upsertBankAccount(books::Company &company, const Job &job)
{
    // The bank's code alone goes through required(); the opening balance is passed as an amount
    // and its date may be absent.
    return books::upsertBankAccount(company, {.code = job["BNKACC"].required().view(),
                                              .name = job["BNKNAM"].view(),
                                              .branch = job["BRANCH"].view(),
                                              .shortName = job["SHORTNAM"].view(),
                                              .number = job["BNKNUM"].view(),
                                              .ledgerAccount = job["ACCNUM"].view(),
                                              .openingBalance = job["BALFWD"].amount(),
                                              .openingDate = job["BALDAT"].optionalDate()});
}

} // namespace jobs
