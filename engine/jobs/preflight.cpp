#include "engine/jobs/preflight.h"

#include "engine/books/parties.h"
#include "engine/books/stock.h"
#include "engine/jobs/batch.h"

#include <map>
#include <set>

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
    /// Of a document number: the prefix of its book.
    std::string_view book;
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

/// The numbering that the commit of each mode reads.
const books::Numbering *numberingOf(std::string_view mode)
{
    namespace numbering = books::numbering;
    static const std::map<std::string_view, const books::Numbering *> numberings = {
        {"SALES_COMMIT", &numbering::sales},           {"CN_COMMIT", &numbering::creditNotes},
        {"RECEIPT_COMMIT", &numbering::receipts},      {"OI_COMMIT", &numbering::otherIncome},
        {"AI_COMMIT", &numbering::depositsReceived},   {"PURCHASE_COMMIT", &numbering::purchases},
        {"PAYMENT_COMMIT", &numbering::payments},      {"OE_COMMIT", &numbering::otherExpenses},
        {"AE_COMMIT", &numbering::depositsPaid},       {"PO_COMMIT", &numbering::purchaseOrders},
        {"SO_COMMIT", &numbering::salesOrders},        {"QT_COMMIT", &numbering::quotations},
        {"STOCK_ADJ_COMMIT", &numbering::adjustments}, {"GL_COMMIT", &numbering::journal},
        {"VAT_COMMIT", &numbering::vatRecords},        {"WHT_COMMIT", &numbering::withholdingRecords},
    };
    const auto found = numberings.find(mode);
    return found == numberings.end() ? nullptr : found->second;
}

/// A question about a book: its prefix, and the commit's mode in `warehouse`.
void checkBook(Company &company, const Question &question, Output &findings)
{
    const books::Numbering *numbering = numberingOf(question.warehouse);
    if (numbering && !numbering->bookTypes.empty() && !books::findBook(company, question.key, *numbering))
        findings.line({"MISSING", "BOOK", question.key, question.warehouse, numbering->bookTypes});
}

/// The numbers of the documents asked about, in their order, as their commits would give and find them: a document
/// without a number takes its book's next one that is free, passing over those that the documents before it took.
class Numbers {
public:
    /// A question about a document's number, empty for its book's next one: the commit's mode in `warehouse`, POSTGL or
    /// the tax record's kind in `qualifier`, and its book's prefix in `book`.
    void check(Company &company, const Question &question, Output &findings)
    {
        ++m_asked;
        const books::Numbering *numbering = numberingOf(question.warehouse);
        if (!numbering)
            return;
        const std::string kind = numbering->kindField ? books::upperCased(question.qualifier) : std::string();
        if (question.key.empty()) {
            giveNumber(company, *numbering, question.book);
            return;
        }
        const bool postsVoucher = question.qualifier == "Y" || question.qualifier == "y";
        if (const char *holder = books::holderOfTypedNumber(company, *numbering, question.key, postsVoucher, kind)) {
            findings.line({"DUP_DOCNUM", holder, question.key, question.warehouse, question.qualifier});
            return;
        }
        for (const std::string &spelling : books::spellingsOf(*numbering, question.key)) {
            if (const auto given = m_given.find(keyOf(*numbering, kind, spelling)); given != m_given.end()) {
                findings.line({"NUMBERED_BEFORE", question.key, question.warehouse, question.qualifier,
                               std::to_string(given->second)});
                return;
            }
        }
        m_typed.insert(keyOf(*numbering, kind, books::upperCased(question.key)));
    }

private:
    static std::string keyOf(const books::Numbering &numbering, std::string_view kind, std::string_view number)
    {
        return std::string(numbering.home.table) + '|' + std::string(kind) + '|' + std::string(number);
    }

    void giveNumber(Company &company, const books::Numbering &numbering, std::string_view prefix)
    {
        const auto book = books::findBook(company, prefix, numbering);
        if (!book)
            return; // Named by the question about the book.
        std::string &running =
            m_running
                .try_emplace(std::string(book->text("PREFIX")) + '|' + std::string(book->text("DOCTYP")),
                             books::runningOf(*book))
                .first->second;
        const books::BookNumber given = books::bookNumber(*book, running, [&](std::string_view number) {
            const std::string key = keyOf(numbering, {}, number);
            return m_given.contains(key) || m_typed.contains(key) || books::isTakenForBook(company, numbering, number);
        });
        running = given.nextRunning;
        m_given.emplace(keyOf(numbering, {}, given.number), m_asked);
    }

    /// Counts the questions about numbers, from 1.
    std::size_t m_asked = 0;
    /// Of each book, by its prefix and type.
    std::map<std::string, std::string> m_running;
    /// The numbers that books give, and the question of each.
    std::map<std::string, std::size_t> m_given;
    std::set<std::string> m_typed;
};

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
        fields.resize(5);
        const Value word("", fields[0]);
        const Value third("", fields[2]);
        questions.push_back({word.view(), Value("", fields[1]).view(),
                             word.view() == "STK" ? third.orElse("01").view() : third.view(),
                             Value("", fields[3]).view(), Value("", fields[4]).view()});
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
        {"BOOK", checkBook},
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
        Numbers numbers;
        for (const Question &question : questions) {
            if (question.word == "DOC")
                numbers.check(company, question, findings);
            else if (const auto check = checks.find(question.word); check != checks.end())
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
