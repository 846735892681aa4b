#include "engine/jobs/preflight.h"

#include "engine/books/parties.h"
#include "engine/books/stock.h"
#include "engine/jobs/batch.h"

#include <map>

namespace jobs {

using books::Company;

namespace {

struct Question {
    std::string_view word;
    std::string_view key;
    /// The warehouse of a product; the commit's mode of a document number.
    std::string_view warehouse;
    /// Of a document number: POSTGL, the VAT record's side or the certificate's form.
    std::string_view qualifier;
};

void checkDate(Company &company, const Question &question, Output &findings)
{
    const auto day = common::parseYmd(question.key);
    const auto period = day ? findPeriod(company, *day) : std::nullopt;
    if (!period || period->locked)
        findings.line({"PERIOD_ERR", question.key, period ? "PERIOD_LOCKED" : "NOT_OPEN"});
}

template <const books::Side &side>
void checkParty(Company &company, const Question &question, Output &findings)
{
    if (!books::findByCode(company.table(side.partyTable), side.codeField, question.key))
        findings.line({"MISSING", question.word, question.key});
}

void checkProduct(Company &company, const Question &question, Output &findings)
{
    const auto product = books::findByCode(company.table("STMAS"), "STKCOD", question.key);
    if (!product)
        findings.line({"MISSING", "STK", question.key});
    else if (books::hasStock(*product) && !findLocation(company, *product, question.warehouse))
        findings.line({"MISSING", "LOC", question.key, question.warehouse});
}

template <const books::Side &side>
void checkBill(Company &company, const Question &question, Output &findings)
{
    const auto bill = books::findByCode(company.table(side.documentTable), "DOCNUM", question.key);
    if (!bill || books::outstanding(*bill) == 0)
        findings.line({bill ? "PAID_BILL" : "MISSING", question.word, question.key});
}

void checkAccount(Company &company, const Question &question, Output &findings)
{
    using enum books::AccountState;
    const auto state = books::stateOf(books::findByCode(company.table("GLACC"), "ACCNUM", question.key));
    if (state != Postable)
        findings.line({state == Missing   ? "MISSING"
                       : state == Heading ? "HEADER_ACC"
                                          : "INACTIVE",
                       "GLACC", question.key});
}

void checkVoucher(Company &company, const Question &question, Output &findings)
{
    if (books::findByCode(company.table("GLJNL"), "VOUCHER", question.key))
        findings.line({"DUP_VOUCHER", "GLJNL", question.key});
}

/// Where a document's typed number must be free, as its commit requires it (books' beginDocument and its callers).
struct NumberPlace {
    const char *table;
    const char *numberField;
    /// Compared with the question's qualifier.
    const char *kindField = nullptr;
};

struct NumberRule {
    std::vector<NumberPlace> places;
    /// With POSTGL Y, the document posts a voucher under its own number.
    bool takesVoucher = false;
    /// A document's number is free neither as typed nor in capitals; a tax record's is looked for in capitals only.
    bool alsoAsTyped = true;
};

void checkNumber(Company &company, const Question &question, Output &findings)
{
    const NumberRule sales{{{"ARTRN", "DOCNUM"}, {"STCRD", "DOCNUM"}}, true};
    const NumberRule purchases{{{"APTRN", "DOCNUM"}, {"STCRD", "DOCNUM"}}, true};
    static const std::map<std::string_view, NumberRule> rules = {
        {"SALES_COMMIT", sales},
        {"CN_COMMIT", sales},
        {"RECEIPT_COMMIT", sales},
        {"OI_COMMIT", sales},
        {"AI_COMMIT", sales},
        {"PURCHASE_COMMIT", purchases},
        {"PAYMENT_COMMIT", purchases},
        {"OE_COMMIT", purchases},
        {"AE_COMMIT", purchases},
        {"PO_COMMIT", {{{"POPR", "PONUM"}}}},
        {"SO_COMMIT", {{{"OESO", "SONUM"}}}},
        {"QT_COMMIT", {{{"OESO", "SONUM"}}}},
        {"STOCK_ADJ_COMMIT", {{{"STTRN", "DOCNUM"}, {"STCRD", "DOCNUM"}}}},
        {"VAT_COMMIT", {{{"ISVAT", "DOCNUM", "VATREC"}}, false, false}},
        {"WHT_COMMIT", {{{"ISTAX", "TAXNUM", "TAXTYP"}}, false, false}},
    };
    const auto rule = rules.find(question.warehouse);
    if (rule == rules.end())
        return;
    std::vector<NumberPlace> places = rule->second.places;
    if (rule->second.takesVoucher && (question.qualifier == "Y" || question.qualifier == "y"))
        places.push_back({"GLJNL", "VOUCHER"});
    const std::string upper = books::upperCased(question.key);
    for (const std::string &number : {rule->second.alsoAsTyped ? std::string(question.key) : upper, upper}) {
        for (const NumberPlace &place : places) {
            const xbase::Table &table = company.table(place.table);
            if (place.kindField ? table.contains({{place.numberField, number}, {place.kindField, question.qualifier}})
                                : table.contains({{place.numberField, number}})) {
                findings.line({"DUP_DOCNUM", place.table, question.key, question.warehouse, question.qualifier});
                return;
            }
        }
    }
}

/// Takes the locks that the commit will take, and lets go of them at once. True when none was held.
bool checkLocks(const Job &job, std::string_view list, xbase::FileSystem &fileSystem, Output &findings)
{
    const std::size_t before = findings.lineCount();
    xbase::Database database(job["DATADIR"].path(), xbase::Access::Write, fileSystem);
    for (const std::string &name : tableNames(list)) {
        try {
            database.findTable(name);
        } catch (const xbase::LockError &) {
            findings.line({"LOCK_ERR", name, "FILE IS IN USE BY ANOTHER USER"});
        }
    }
    return findings.lineCount() == before;
}

std::vector<Question> questionsOf(const Job &job)
{
    std::vector<Question> questions;
    for (const std::string_view row : job.rows()) {
        auto fields = split(row, '|');
        fields.resize(4);
        const Value word("", fields[0]);
        const Value third("", fields[2]);
        questions.push_back({word.view(), Value("", fields[1]).view(),
                             word.view() == "STK" ? third.orElse("01").view() : third.view(),
                             Value("", fields[3]).view()});
    }
    return questions;
}

} // namespace

Reply preflight(const Job &job, xbase::FileSystem &fileSystem)
{
    static const std::map<std::string_view, void (*)(Company &, const Question &, Output &)> checks = {
        {"DATE", checkDate},
        {"CUS", checkParty<books::customers>},
        {"SUP", checkParty<books::suppliers>},
        {"STK", checkProduct},
        {"BILL_AR", checkBill<books::customers>},
        {"BILL_AP", checkBill<books::suppliers>},
        {"GLACC", checkAccount},
        {"GL_VOUCHER", checkVoucher},
        {"DOC", checkNumber},
    };

    const std::vector<Question> questions = questionsOf(job);
    Output findings(job.outputPath("OUTFILE"));
    bool unlocked = true;
    for (const Question &question : questions) {
        if (question.word == "LOCK")
            unlocked &= checkLocks(job, question.key, fileSystem, findings);
    }

    try {
        Company company(job["DATADIR"].path(), xbase::Access::Read, fileSystem);
        for (const Question &question : questions) {
            if (const auto check = checks.find(question.word); check != checks.end())
                check->second(company, question, findings);
        }
    } catch (const xbase::LockError &) {
        // A table that cannot even be read has been named already.
        if (unlocked)
            throw;
    }
    findings.finish();
    return success(questions.size());
}

} // namespace jobs
