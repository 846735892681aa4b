// The six files from which the app makes the auditor's workbook.
#include "engine/books/parties.h"
#include "engine/books/refusal.h"
#include "engine/books/reports/year_end.h"
#include "engine/jobs/reports.h"

#include <list>

namespace jobs {

using namespace books;
using common::formatSatang;

namespace {

// Returns the year that FISCAL_YEAR names once toChristianYear has converted it. Building 1
// January of that year is the validity check: a year for which makeDate gives no date is refused
// as BAD_DATE.
std::chrono::year yearAskedFor(const Job &job)
{
    // Value::integer reads an empty text as 0, so required() is what turns a missing year into
    // MISSING_VALUE.
    const Value year = job["FISCAL_YEAR"].required();
    const auto day = common::makeDate(common::toChristianYear(year.integer()), 1, 1);
    if (!day)
        throw Refusal("BAD_DATE", "ปีบัญชี \"{}\" ไม่ถูกต้อง", {year.view()});
    return day->year();
}

// Gives an empty name for a GROUP outside 1 to 5.
std::string categoryOf(const Row &account)
{
    constexpr const char *names[] = {"สินทรัพย์", "หนี้สิน", "ทุน", "รายได้", "ค่าใช้จ่าย"};
    const double group = account.number("GROUP");
    // The range is tested before the cast, so the index stays within 0 to 4: group 3 takes
    // names[2].
    return group >= 1 && group <= 5 ? thai(names[static_cast<int>(group) - 1]) : "";
}

std::string debitOf(Satang balance)
{
    return formatSatang(std::max<Satang>(balance, 0));
}

// One pass over ledgerYear fills both files, so the trial balance and the ledger rest on the same
// figures.
void writeLedger(Company &company, std::chrono::year year, Output &trialBalance, Output &ledger)
{
    trialBalance.line({"accnum", "accnam", "category", "group", "level", "open_dr", "open_cr", "move_dr", "move_cr",
                       "close_dr", "close_cr"});
    ledger.line({"voudat", "voucher", "seqit", "depcod", "accnum", "accnam", "descrp", "debit", "credit"});
    const Table &chart = company.table("GLACC");
    for (const auto &[code, figures] : ledgerYear(company, year)) {
        // An account that has figures but no chart record still gets its line, with a blank record
        // in place of the missing one.
        const Record account = chart.find({{"ACCNUM", code}}).value_or(chart.blank());
        const std::string_view name = account.trimmed("ACCNAM");
        trialBalance.line({code, name, categoryOf(account), account.trimmed("GROUP"), account.trimmed("LEVEL"),
                           debitOf(figures.opening), debitOf(-figures.opening), formatSatang(figures.debit),
                           formatSatang(figures.credit), debitOf(figures.closing()), debitOf(-figures.closing())});
        for (const Posting &posting : figures.postings) {
            ledger.line({common::formatYmd(posting.date), posting.voucher, posting.position, posting.department, code,
                         name, posting.description, formatSatang(posting.debit), formatSatang(posting.credit)});
        }
    }
}

void writeDebts(Company &company, const Side &side, Date day, Output &output)
{
    output.line({"docnum", "docdat", "duedat", "code", "name", "taxid", "netamt", "remamt", "age"});
    for (const auto &[header, netAmount, outstanding] : openBills(company, side, day)) {
        const Record party = partyOf(company, side, header);
        // Age runs from DOCDAT, not from DUEDAT. A header without a document date is counted from
        // `day` itself, so its age is 0.
        output.line({header.text("DOCNUM"), header.text("DOCDAT"), header.text("DUEDAT"), header.text(side.codeField),
                     fullName(side, party), party.trimmed("TAXID"), formatSatang(netAmount), formatSatang(outstanding),
                     std::to_string(common::daysBetween(header.date("DOCDAT").value_or(day), day))});
    }
}

void writeStock(Company &company, Date day, Output &output)
{
    output.line({"stkcod", "stkdes", "loccod", "qty", "unitpr", "value"});
    for (const auto &[place, held] : stockOnHand(company, day)) {
        const auto product = company.table("STMAS").find({{"STKCOD", place.first}});
        // The average cost per unit: 250.00 baht held in 4 units gives 62.5. With no quantity left
        // the cost is 0, which avoids the division, while any remaining value is still written.
        const double unitCost = held.quantity == 0 ? 0 : common::toBaht(held.value) / held.quantity;
        output.line({place.first, product ? product->trimmed("STKDES") : "", place.second, quantityText(held.quantity),
                     quantityText(unitCost), formatSatang(held.value)});
    }
}

} // namespace

Reply auditorPack(Company &company, const Job &job)
{
    const std::chrono::year year = yearAskedFor(job);
    // ASOF moves the date of the debts and the stock, but writeLedger is given only the year.
    const Date day = job["ASOF"].optionalDate().value_or(year / 12 / 31);
    const std::filesystem::path folder = job.outputPath("OUTDIR");
    std::filesystem::create_directories(folder);

    // A list, because the references that `file` returns must stay valid while later files are
    // added. A vector could move its elements as it grows.
    std::list<Output> files;
    const auto file = [&](const char *name) -> Output & { return files.emplace_back(folder / name); };
    Output &meta = file("meta.txt");
    meta.line({"COMPANY", company.name(), company.info().trimmed("TAXID")});
    meta.line({"PERIOD", std::to_string(int{year}), common::formatYmd(day)});
    writeLedger(company, year, file("tb.txt"), file("gl.txt"));
    writeDebts(company, customers, day, file("ar.txt"));
    writeDebts(company, suppliers, day, file("ap.txt"));
    writeStock(company, day, file("inv.txt"));

    std::size_t lines = 0;
    // Files are finished only after all six have been written, so an error while gathering the
    // figures leaves none of them finished.
    for (Output &output : files) {
        output.finish();
        lines += output.lineCount();
    }
    return success(lines);
}

} // namespace jobs
