// Good bills and the jobs that they become. The figures were worked out by hand.
#include "common/decimal.h"
#include "server/validation/dates.h"
#include "tests/server/bills.h"

#include <gtest/gtest.h>

#include <random>

namespace bills {
namespace {

// A book whose flag puts VAT on top of plain amounts: an expense of 1000 becomes 1070. A purchase
// order keeps its own flag 1 under it.
constexpr const char *vatOnTop = R"({"flgvat": "2"})";
// A book without VAT. It outweighs the bill's own mode: a sales invoice that asks for E still gets
// no VAT and stays at 214.
constexpr const char *noVat = R"({"vat": false, "flgvat": "0", "vat_rate": 0.0})";

/// A null stands for a key that must be absent.
void expectValues(json actual, const json &expected)
{
    // The copy is not const, so looking up a missing key yields null instead of undefined
    // behaviour, and that is what lets a null be expected. Only the keys of expected are compared;
    // others in actual go unnoticed.
    for (const auto &[key, value] : expected.items())
        EXPECT_EQ(actual[key], value) << key;
}

TEST(PreparedJobs, EveryTemplateButTheJournalsBecomesAJobOfItsMode)
{
    const std::map<std::string, std::string> modes = {{"sales_invoice", "SALES"},
                                                      {"purchase_bill", "PURCHASE"},
                                                      {"credit_note", "CN"},
                                                      {"purchase_order", "PO"},
                                                      {"sales_order", "SO"},
                                                      {"quotation", "QT"},
                                                      {"stock_adjust", "STOCK_ADJ"},
                                                      {"receipt", "RECEIPT"},
                                                      {"payment", "PAYMENT"},
                                                      {"other_expense", "OE"},
                                                      {"other_income", "OI"},
                                                      {"deposit_pay", "AE"},
                                                      {"deposit_receive", "AI"},
                                                      {"wht_tax", "WHT"},
                                                      {"vat_book", "VAT"}};
    // The 15 modes above, the journal, and five more that must come out as MASTER_UPSERT. A new
    // template changes this number and has to be given its place here.
    ASSERT_EQ(templates().size(), 21);
    for (const auto &[module, bill] : templates()) {
        SCOPED_TRACE(module);
        json answer = validate(module, {bill});
        // The journal's template is expected to give exactly one error, so there is no job of it
        // to look at. HeadersAndLines covers a journal that is accepted.
        ASSERT_EQ(answer["errors"].size(), module == "gl_journal" ? 1 : 0) << answer["errors"];
        if (module == "gl_journal")
            continue;
        json &job = answer["jobs"].at(0);
        EXPECT_EQ(job["mode"], modes.contains(module) ? modes.at(module) + "_COMMIT" : "MASTER_UPSERT");
        EXPECT_TRUE(job["lines"].is_array());
        // job refers into answer, so this takes the mode out of the answer itself. What remains of
        // jobs must then equal prepared_bills, which carry no mode.
        job.erase("mode");
        EXPECT_EQ(answer["prepared_bills"], answer["jobs"]);
    }
}

// Each case lays its changes over the module's template, validates the bill under the given
// options and compares the named keys of the first job. With VAT included, 2 × 107 = 214 holds 214
// × 7 / 107 = 14 of VAT and leaves 200; with mode e, 7 % of 214 = 14.98 goes on top and makes
// 228.98. An expense of 1000 holds 65.42 of VAT, and 3 % of the remaining 934.58 is 28.04.
TEST(PreparedJobs, HeadersAndLines)
{
    const struct {
        const char *module;
        // "line" changes the template's line, and each object in "lines" is a line laid over that
        // one: qty 1 and unitpr 100 with three empty objects make three lines of 100, hence the
        // amount of 300.
        const char *changes;
        const char *header;
        // Compared with the job's lines from the first one on. An empty list checks none, and a
        // list shorter than the job's leaves the rest unchecked, as in the quotation.
        const char *lines = "[]";
        // The book's settings as JSON, such as vatOnTop and noVat, handed to validate as they
        // stand.
        const char *options = "{}";
    } cases[] = {
        // Prices include VAT whatever the book's flag, unless the bill says otherwise.
        {"sales_invoice", "{}",
         R"({"docnum": "", "prefix": "HS", "doctyp": "IV", "rectyp": "1", "cuscod": "P01", "supcod": null,
             "docdat": "20261217", "paytrm": 30, "vat": "Y", "vatrat": 7, "amount": 214, "discamt": 0, "aftdisc": 214,
             "total": 214, "netval": 200, "vatamt": 14, "netamt": 214, "cutbal": "N", "postgl": "Y"})",
         R"([{"stkcod": "P-0001", "loccod": "01", "qty": 2, "unitpr": 107, "line_disc": 0, "trnval": 214,
              "netval": 200, "tfactor": 1}])",
         R"({"flgvat": "2", "prefix": "HS", "rectyp": "1", "cut_bal": false, "post_gl": true})"},
        {"sales_invoice", R"({"vat_mode": "e"})",
         R"({"total": 214, "netval": 214, "vatamt": 14.98, "netamt": 228.98})"},
        {"sales_invoice", R"({"vat_mode": "N"})",
         R"({"vat": "N", "vatrat": 0, "netval": 214, "vatamt": 0, "netamt": 214})"},
        {"sales_invoice", R"({"vat_mode": "E"})", R"({"vat": "N", "vatamt": 0, "netamt": 214})", "[]", noVat},
        // 290 × 7 / 107 = 18.97; a third of 271.03 leaves one satang over.
        {"sales_invoice", R"({"bill_disc": 10, "line": {"qty": 1, "unitpr": 100}, "lines": [{}, {}, {}]})",
         R"({"amount": 300, "discamt": 10, "aftdisc": 290, "total": 290, "vatamt": 18.97, "netval": 271.03})",
         R"([{"netval": 90.35}, {"netval": 90.34}, {"netval": 90.34}])"},
        // 59.99 in sixths: 9.998, 19.997 and 29.995, so the two odd satang go to the first two.
        {"purchase_bill", R"({"vat_mode": "N", "bill_disc": 0.01, "cuscod": "P01", "line": {"qty": 1},
             "lines": [{"unitpr": 30}, {"unitpr": 25, "line_disc": 5}, {"unitpr": 10}]})",
         R"({"supcod": "P01", "cuscod": null, "refnum": "INV-SUP-01", "amount": 60, "netamt": 59.99})",
         R"([{"netval": 29.99}, {"trnval": 20, "netval": 20}, {"netval": 10}])"},
        // Halves that binary numbers would round down: 1.005, and 7 % of 1.50.
        {"quotation", R"({"vat_mode": "E", "lines": [{"qty": 0.5, "unitpr": 2.01}, {"qty": 1, "unitpr": 0.49}]})",
         R"({"flgvat": "2", "amount": 1.5, "vatamt": 0.11, "netamt": 1.61})", R"([{"qty": 0.5, "trnval": 1.01}])"},
        {"credit_note", R"({"remark": "a|b\nc", "line": {"unitpr": 0}})",
         R"({"rectyp": "5", "youref": "IV6900001", "remark": "a b c", "netamt": 0})", R"([{"netval": 0}])"},
        {"purchase_order", R"({"line": {"qty": 3, "unitpr": 33.3333}})",
         R"({"flgvat": "1", "rcvdat": "20261217", "total": 100})", R"([{"unitpr": 33.3333}])", vatOnTop},
        {"sales_order", R"({"dlvdat": "2026-12-20"})", R"({"flgvat": "0", "vatrat": 0, "dlvdat": "20261220"})", "[]",
         noVat},
        {"stock_adjust", R"({"lines": [{"qty": -5, "unitpr": 100}, {"qty": 1.5, "unitpr": 10}]})",
         R"({"netamt": -485, "cutbal": "Y"})", R"([{"qty": -5, "unitpr": 100, "tfactor": 1}, {"qty": 1.5}])"},
        {"receipt", R"({"lines": [{"payamt": 0.1}, {"bill_docnum": "IV2", "payamt": 0.2}]})",
         R"({"cuscod": "P01", "netamt": 0.3})", R"([{"payamt": 0.1}, {"bill_docnum": "IV2", "payamt": 0.2}])"},

        // Plain amounts follow the book's flag. 3 % is withheld from 934.58, not from 1,000.
        {"other_expense", R"({"wht_rate": 3})",
         R"({"flgvat": "1", "amount": 1000, "netval": 934.58, "vatamt": 65.42, "netamt": 1000, "tax": 28.04,
             "taxrat": 3, "taxtyp": "S53", "paytype": "CASH", "chqdat": ""})",
         R"([{"stkcod": "5200-05", "trnval": 1000, "netval": 934.58}])"},
        {"other_expense", R"({"wht_rate": "3%"})", R"({"tax": 28.04, "taxrat": 3})"},
        {"other_expense", R"({"wht_rate": 2.5, "wht_amt": 25, "wht_type": "s03", "line": {"stkcod": ""}})",
         R"({"flgvat": "2", "netval": 1000, "vatamt": 70, "netamt": 1070, "tax": 25, "taxtyp": "S03"})", "[]",
         vatOnTop},
        {"other_income", R"({"wht_amt": 50, "vat_mode": "E", "pay_type": "cheque", "chqnum": "0012345678"})",
         R"({"netamt": 1070, "tax": 50, "taxrat": 5, "taxtyp": "Z53", "paytype": "CHEQUE", "chqdat": "20261217"})"},
        {"deposit_pay", R"({"vat_mode": "I"})", R"({"netval": 4672.9, "vatamt": 327.1, "bnkacc": "S1"})",
         R"([{"stkcod": "", "stkdes": "มัดจำ"}])", vatOnTop},
        // A row of the bank reconciliation's posting workbook.
        {"other_expense", R"({"docdat": "20260305", "vat_mode": "N", "pay_type": "TRANSFER", "bnkacc": "01",
             "refnum": "2026030512345678901", "remark": "แถว 7"})",
         R"({"docdat": "20260305", "vatamt": 0, "netamt": 1000, "refnum": null, "remark": "2026030512345678901 แถว 7"})"},

        {"gl_journal", R"({"lines": [{"debit": 0.1}, {"debit": 0, "trntyp": "0", "amount": 0.2},
             {"debit": 0, "credit": 0.25}, {"debit": 0, "trntyp": "cr", "amount": 0.05}]})",
         R"({"docdat": "20261217", "netamt": 0.3, "jnltyp": "02"})",
         R"([{"trntyp": "0", "amount": 0.1}, {"trntyp": "0", "amount": 0.2}, {"trntyp": "1", "amount": 0.25},
             {"trntyp": "1", "amount": 0.05}])",
         R"({"jnltyp": "02"})"},
        {"wht_tax", R"({"amount": 1234.5, "taxamt": 0, "taxid": "0-1055-00000-00-2"})",
         R"({"taxamt": 37.04, "taxdat": "20261218", "taxprd": "20261201", "taxid": "0105500000002"})"},
        {"vat_book", R"({"vat01": 0, "amtrat0": 5, "vatprd": "2027-01-15", "late": "y"})",
         R"({"docnum": "TAX-1", "docdat": "20261218", "vatprd": "20270101", "vat01": 70, "netamt": 1075, "late": "Y"})"},
        {"vat_book", R"({"amt01": 0, "vat01": 0, "amtrat0": 5})", R"({"vat01": 0, "amtrat0": 5})"},

        {"master_customer", R"({"cuscod": "ลูกค้า0001", "crline": "1,500.50"})",
         R"({"target": "ARMAS", "entitycode": "ลูกค้า0001", "paytrm": 30, "crline": 1500.5, "slmcod": null})"},
        {"price_list", "{}", R"({"target": "STMAS_PRICE", "sellpr1": 120, "sellpr2": 0, "sellpr3": null})"},
    };
    for (const auto &[module, changes, header, lines, options] : cases) {
        SCOPED_TRACE(std::string(module) + " " + changes);
        json answer = validate(module, {changed(module, changes)}, options);
        // A refused bill has no job to compare. The assertion leaves the whole test, so the cases
        // after a refused one are not run, and the trace names the one that stopped it.
        ASSERT_EQ(answer["errors"], json::array());
        expectValues(answer["jobs"][0]["header"], json::parse(header));
        // A line that the job lacks is created as null by the lookup, so its expected values fail
        // to match and nothing is read past the end.
        std::size_t index = 0;
        for (const json &line : json::parse(lines))
            expectValues(answer["jobs"][0]["lines"][index++], line);
    }
}

// An export of every book comes back under the book that numbered each row: cash sales stay cash sales.
TEST(PreparedJobs, EachRowIsTakenUnderTheBookOfItsNumber)
{
    // IV comes first and takes the numbers that match no book: HSX01, INV-1 and the empty one. HSN
    // begins with HS but has a flag of its own, so a match on the shorter prefix would show as VAT
    // on HSN6900001. IVX begins with IV in the same way, but belongs to the other books.
    const char *books = R"({"books": [
        {"prefix": "IV", "doctyp": "IV", "rectyp": "3", "vat": true, "flgvat": "1", "vat_rate": 7.0},
        {"prefix": "HS", "doctyp": "HS", "rectyp": "1", "vat": true, "flgvat": "2", "vat_rate": 7.0},
        {"prefix": "HSN", "doctyp": "HS", "rectyp": "1", "vat": false, "flgvat": "0", "vat_rate": 0.0}],
        "other_books": ["SR", "IVX"]})";
    // The letters before the digits count as a whole and in either case: hs6900002 belongs to HS,
    // while HSX01 belongs neither to HS nor to HSN.
    const struct {
        const char *docnum;
        const char *header;
    } cases[] = {
        {"HS6900001", R"({"prefix": "HS", "doctyp": "HS", "rectyp": "1", "vat": "Y"})"},
        {"hs6900002", R"({"prefix": "HS", "rectyp": "1"})"},
        {"HSN6900001", R"({"prefix": "HSN", "rectyp": "1", "vat": "N", "vatamt": 0})"},
        {"IV6900001", R"({"prefix": "IV", "doctyp": "IV", "rectyp": "3", "vatamt": 14})"},
        {"HSX01", R"({"prefix": "IV", "rectyp": "3"})"},
        {"INV-1", R"({"prefix": "IV", "rectyp": "3"})"},
        {"", R"({"prefix": "IV", "rectyp": "3"})"},
    };
    for (const auto &[docnum, header] : cases) {
        SCOPED_TRACE(docnum);
        // The inner pair of a string and a value makes this an object with the one key docnum,
        // which replaces the template's number.
        json answer = validate("sales_invoice", {changed("sales_invoice", json{{"docnum", docnum}}.dump())}, books);
        ASSERT_EQ(answer["errors"], json::array());
        expectValues(answer["jobs"][0]["header"], json::parse(header));
    }

    // Numbers of the other books are refused with a single error on docnum and give no job, in
    // lower case too. They do not fall back to the first book as an unknown prefix does.
    for (const char *docnum : {"SR6900001", "ivx6900001"}) {
        const json answer =
            validate("sales_invoice", {changed("sales_invoice", json{{"docnum", docnum}}.dump())}, books);
        ASSERT_EQ(answer["errors"].size(), 1) << docnum;
        EXPECT_EQ(answer["errors"][0]["field"], "docnum");
        EXPECT_EQ(answer["jobs"], json::array());
    }

    // A record of no book keeps the number of the document that it belongs to, whatever book gave it.
    for (const auto &[module, column] : {std::pair{"vat_book", "docnum"}, std::pair{"wht_tax", "taxnum"}}) {
        // The very number that a sales invoice was refused for above is accepted here, in the
        // column where the module keeps it.
        const json answer = validate(module, {changed(module, json{{column, "SR6900001"}}.dump())}, books);
        ASSERT_EQ(answer["errors"], json::array()) << module;
        EXPECT_EQ(answer["jobs"][0]["header"][column], "SR6900001");
    }
}

// Three hundred random bills go through one call, and the lines of each job must sum to its header
// to the satang, however the discount and the VAT were shared out among them.
TEST(PreparedJobs, LinesAlwaysAddUpToTheirHeader)
{
    // The standard fixes this generator's sequence for a given seed, so a failure comes back with
    // the same bills on every run and platform. Remainders are taken from it directly because the
    // results of the library's distributions may differ between implementations.
    std::mt19937 random(1);
    std::vector<json> many;
    for (int number = 0; number < 300; ++number) {
        json &bill = many.emplace_back(templates().at("sales_invoice"));
        // One hundred bills for each of the three modes, in rotation.
        bill["vat_mode"] = std::string(1, "IEN"[number % 3]);
        // From 0.00 to 0.99, which stays below the 214 of the template's own line, so the discount
        // cannot exceed the bill.
        bill["bill_disc"] = random() % 100 / 100.0;
        // Adds one to nine lines after the template's own. Quantities run from 1.000 to 100.998
        // and prices from 0.00 to 99,999.98, so that most products have more than two decimals and
        // must be rounded.
        for (int index = random() % 9; index >= 0; --index)
            bill["lines"].push_back(
                {{"stkcod", "P"}, {"qty", 1 + random() % 99'999 / 1e3}, {"unitpr", random() % 9'999'999 / 1e2}});
    }

    const json jobs = validate("sales_invoice", many)["jobs"];
    // One refused bill would make the two sizes differ, and the sums below would then pass over it
    // in silence.
    ASSERT_EQ(jobs.size(), many.size());
    for (const json &job : jobs) {
        // Sums are made in whole satang because doubles would drift: 0.1 + 0.2 is not equal to
        // 0.3.
        const auto inHeader = [&](const char *key) { return common::toSatang(job["header"][key]); };
        common::Satang values = 0;
        common::Satang shares = 0;
        for (const json &line : job["lines"]) {
            values += common::toSatang(line["trnval"]);
            shares += common::toSatang(line["netval"]);
        }
        // trnval is the line before its share of the bill's discount, and amount is the sum before
        // that discount.
        EXPECT_EQ(values, inHeader("amount"));
        // netval is the line's share after the discount and without VAT. Shares rounded one by one
        // would miss the header: a third of 271.03 is 90.34 three times, one satang short.
        EXPECT_EQ(shares, inHeader("netval"));
        // This holds in all three modes: 200 + 14 = 214 with VAT inside, 214 + 14.98 = 228.98 with
        // VAT on top, and a plain equality without VAT.
        EXPECT_EQ(shares + inHeader("vatamt"), inHeader("netamt"));
    }
}

// Years of the Buddhist era are 543 ahead, so 2569 is 2026, and leap days are judged after the
// conversion: 2567 is 2024 and has a 29 February, 2568 is 2025 and has none. 46230 is a
// spreadsheet's day number for 27 July 2026, whose fraction, the time of day, is dropped; 244557
// is the same day counted in a Buddhist year. Text with a digit too many is refused and not cut
// short.
TEST(ImportDates, AcceptedAndRefusedForms)
{
    const std::pair<const char *, const char *> cases[] = {
        {"2026-07-27", "20260727"},
        {"2569-07-27", "20260727"},
        {"20260727", "20260727"},
        {"25690727", "20260727"},
        {"27 Jul 2026 21:18", "20260727"},
        {"7 JUL 2569", "20260707"},
        {"46230", "20260727"},
        {"46230.89", "20260727"},
        {"244557", "20260727"},
        {"2567-02-29", "20240229"},
        {"2568-02-29", ""},
        {"2026-04-31", ""},
        {"20261301", ""},
        {"27 Jly 2026", ""},
        {"27 Jul 20261", ""},
        {"2026-07-271", ""},
        {"27/07/26", ""},
        {"2026", ""},
        {"202612", ""},
        {"1e300", ""},
        {"", ""},
    };
    for (const auto &[text, expected] : cases) {
        // An empty expectation means that the text gives no date.
        const auto date = server::parseImportDate(text);
        EXPECT_EQ(date ? common::formatYmd(*date) : "", expected) << text;
    }
}

} // namespace
} // namespace bills
