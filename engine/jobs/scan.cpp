/*
 * Gives a caller what it needs to know of a company before making jobs for it: accounting periods,
 * numbering books, field widths, row counts and one sample code of each kind. Each group goes out
 * as lines whose first field is a tag such as BOOK or SCHEMA. The counts and samples come from one
 * scoring walk over a table, run once per table with a different score. Later walks score against
 * the samples of earlier ones, so bills come before parties and locations before products.
 */
#include "engine/jobs/scan.h"

#include "engine/books/lists.h"
#include "engine/books/parties.h"
#include "engine/books/stock.h"

namespace jobs {

using books::Company;
using books::Record;
using books::Row;

namespace {

/// How many of a document table's newest rows are looked at.
constexpr xbase::RecordNumber recentRows = 1'000;

struct Width {
    const char *table;
    /// Fields of that table; COLUMN=FIELD where an import column has a name of its own.
    std::string_view fields;
};

constexpr Width widths[] = {
    {"ARMAS", "CUSCOD PRENAM CUSNAM ADDR01 ADDR02 ADDR03 ZIPCOD TELNUM TAXID SLMCOD"},
    {"APMAS", "SUPCOD SUPNAM"},
    {"STMAS", "STKCOD STKDES STKDES2 STKGRP QUCOD"},
    {"STLOC", "LOCCOD"},
    {"ARTRN", "DOCNUM BILL_DOCNUM=DOCNUM DEPCOD YOUREF"},
    {"APTRN", "REFNUM"},
    {"ARTRNRM", "REMARK"},
    {"GLACC", "ACCNUM ACCNAM ACCNAM2 PARENT"},
    {"GLJNL", "VOUCHER DESCRP LINE_DESCRP=DESCRP"},
    {"BKMAS", "BNKACC"},
    {"ISTAX", "TAXNUM PEOPLE"},
};

void writeBooks(Company &company, Output &output)
{
    const Record info = company.info();
    for (const Row book : company.table("ISRUN").rows()) {
        const std::string_view type = book.text("DOCTYP");
        const std::string prefix(book.text("PREFIX"));
        // A book without a prefix is left out, as are the ZR and ZP types.
        if (prefix.empty() || books::isOneOf(type, "ZR ZP"))
            continue;
        // A blank FLGVAT means the company's own setting, except for the types listed here, whose
        // blank is written as it is.
        const bool followsCompany = book.text("FLGVAT").empty() && !books::isOneOf(type, "GL JU AJ RE RT RC PS PV PA");
        output.line({"BOOK", type == "JU" ? "AJ" : type, prefix, book.trimmed("POSDES"),
                     prefix + std::string(book.trimmed("DOCNUM")), (followsCompany ? info : book).text("FLGVAT")});
    }
}

void writeWidths(Company &company, Output &output)
{
    for (const Width &width : widths) {
        const xbase::Table *table = company.database().findTable(width.table);
        for (const std::string_view entry : split(width.fields, ' ')) {
            const auto names = split(entry, '=');
            // A table or field that this company lacks gives no line. An entry without "=" splits
            // into one name, so front and back are the same; BILL_DOCNUM=DOCNUM reports the width
            // of DOCNUM under the name BILL_DOCNUM.
            if (const xbase::Field field = table ? table->field(names.back()) : xbase::Field())
                output.line({"SCHEMA", width.table, names.front(), {&field.type, 1}, std::to_string(field.width)});
        }
    }
}

struct Survey {
    std::size_t count = 0;
    std::optional<Record> sample;

    std::string_view text(const char *field) const { return sample ? sample->text(field) : ""; }
};

/// Counts a table's live rows and picks the first with the highest score above 0. Only the newest `most` rows are
/// read; older ones count as live.
template <typename Score>
Survey survey(Company &company, const char *name, Score score, xbase::RecordNumber most = UINT32_MAX)
{
    const xbase::Table *table = company.database().findTable(name);
    if (!table)
        return {};
    // The count starts at the rows to be skipped: of 25,000 with `most` at 1,000 it starts at
    // 24,000, deleted ones included. The inner min keeps the unsigned subtraction from wrapping in
    // a shorter table, which starts at 0.
    Survey found{table->recordCount() - std::min(most, table->recordCount())};
    std::int64_t best = 0;
    const auto look = [&](const Row &row) {
        ++found.count;
        // Strictly greater, so the earliest of equal rows stays and a score of 0 or less is never
        // sampled.
        if (const std::int64_t points = score(row); points > best) {
            best = points;
            found.sample.emplace(row);
        }
    };
    if (found.count == 0) {
        for (const Row row : table->rows())
            look(row);
    } else {
        // Needs its own counter, since look raises found.count on the way. Record numbers start at
        // 1: after 24,000 skipped rows the first one read is 24,001.
        for (auto passed = static_cast<xbase::RecordNumber>(found.count); passed < table->recordCount(); ++passed) {
            if (const Record row = table->read(passed + 1); !row.isDeleted())
                look(row);
        }
    }
    return found;
}

/// The party of the sample bill, so that a receipt or payment made of the samples works; else the first.
Survey surveyParties(Company &company, const books::Side &side, const Survey &bills)
{
    return survey(company, side.partyTable,
                  [&](const Row &party) { return 1 + (party.text(side.codeField) == bills.text(side.codeField)); });
}

} // namespace

void scan(Company &company, const Job &, Output &output)
{
    const Record periods = company.onlyRow("ISPRD");
    output.line({"PRD", periods.text("BEG1"), periods.text("END12"), periods.text("BEG1NY"), periods.text("END12NY")});
    writeBooks(company, output);

    // Scored by the amount still open, so the sample is the recent bill with the most left to pay;
    // settled bills and those with VAT due on payment are passed over.
    const auto payable = [](const Row &bill) { return books::isVatDueOnPayment(bill) ? 0 : books::outstanding(bill); };
    const Survey sales = survey(company, "ARTRN", payable, recentRows);
    const Survey purchases = survey(company, "APTRN", payable, recentRows);
    const Survey customers = surveyParties(company, books::customers, sales);
    const Survey suppliers = surveyParties(company, books::suppliers, purchases);
    const Survey locations = survey(company, "STLOC", [](const Row &row) { return 1 + (row.text("LOCCOD") == "01"); });
    // Prefers the product of the sampled location row, so that the two codes fit together; else
    // the first product.
    const Survey products =
        survey(company, "STMAS", [&](const Row &row) { return 1 + (row.text("STKCOD") == locations.text("STKCOD")); });
    // The score is 0 or 1, so the first match wins. The count takes in ISTAB rows of other types
    // too and is not written.
    const Survey departments = survey(company, "ISTAB", [](const Row &row) {
        return row.text("TABTYP") == books::lists::departments.type && row.text("STATUS") != "I";
    });
    // A postable account of group 5 scores 2, another postable one 1, and the rest 0, so they are
    // never offered.
    const Survey accounts = survey(company, "GLACC", [](const Row &row) {
        return books::stateOf(Record(row)) == books::AccountState::Postable ? 1 + (row.text("GROUP") == "5") : 0;
    });

    output.line({"STAT", keyed("ARMAS", customers.count), keyed("APMAS", suppliers.count),
                 keyed("STMAS", products.count), keyed("ARTRN", sales.count), keyed("APTRN", purchases.count)});
    writeWidths(company, output);
    // A kind without a sample still gets its key, with an empty value.
    output.line({"SAMPLE", keyed("CUSCOD", customers.text("CUSCOD")), keyed("SUPCOD", suppliers.text("SUPCOD")),
                 keyed("STKCOD", products.text("STKCOD")), keyed("STKDES", products.text("STKDES")),
                 keyed("SLMCOD", customers.text("SLMCOD")), keyed("DEPCOD", departments.text("TYPCOD")),
                 keyed("LOCCOD", locations.text("LOCCOD")), keyed("QUCOD", products.text("QUCOD")),
                 keyed("ACCNUM", accounts.text("ACCNUM")), keyed("SALESDOC", sales.text("DOCNUM")),
                 keyed("PURDOC", purchases.text("DOCNUM"))});
}

} // namespace jobs
