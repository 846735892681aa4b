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
    /// Only for a product.
    std::string_view warehouse;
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
        fields.resize(3);
        questions.push_back(
            {Value("", fields[0]).view(), Value("", fields[1]).view(), Value("", fields[2]).orElse("01").view()});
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
