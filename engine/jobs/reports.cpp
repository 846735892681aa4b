/*
 * Three reports on a company's books, each written as tagged lines to an Output that the caller
 * opens and finishes. healthCheck looks at the whole company, taxAuditRadar at one month, and
 * firmSummary gives only figures, one to a line. In the first two, detail lines go out as they are
 * found while counts and amounts add up beside them, so the SUMMARY line has to come last.
 * Output::line() ends a line that field() has begun, and several lines here are put together in
 * that way.
 */
#include "engine/jobs/reports.h"

#include "engine/books/counterparty.h"
#include "engine/books/parties.h"
#include "engine/books/refusal.h"
#include "engine/books/reports/findings.h"
#include "engine/books/reports/tax_risks.h"

namespace jobs {

using namespace books;
using common::formatSatang;

namespace {

// The keys UNCLAIMED_VAT_1_6 and UNCLAIMED_VAT_OVER6 in firmSummary spell out this limit and have
// to change with it.
constexpr int monthsToClaim = 6;

/// PERIOD_YM, or else the present month.
Month monthAskedFor(const Company &company, const Job &job)
{
    const Value period = job["PERIOD_YM"];
    if (period.empty())
        return monthOf(company.today());
    // A first day is added so that the date parser can judge the period: 202407 is read as
    // 20240701.
    const auto day = common::parseYmd(period.text() + "01");
    if (!day)
        throw Refusal("BAD_DATE", "งวด \"{}\" ต้องเป็นปีและเดือน (yyyymm)", {period.view()});
    return std::chrono::year(common::toChristianYear(int{day->year()})) / day->month();
}

std::string monthText(Month month)
{
    // The reverse of monthAskedFor: July 2024 becomes 20240701, of which the first six characters,
    // 202407, are kept.
    return common::formatYmd(month / 1).substr(0, 6);
}

// Expects the scope in upper case, as firmSummary passes it. With July 2024, MONTH gives that
// month and YEAR all of 2024; ALL gives the default Days, the same that healthCheck passes as {}.
Days daysOfScope(const std::string &scope, Month month)
{
    if (!isOneOf(scope, "MONTH YEAR ALL"))
        throw Refusal("BAD_VALUE", "ขอบเขต \"{}\" ต้องเป็น MONTH, YEAR หรือ ALL", {scope});
    return scope == "MONTH" ? Days::of(month) : scope == "YEAR" ? Days::of(month.year()) : Days{};
}

// Leaves the line open for further fields; the caller must end it with endLine() or line().
Output &beginCompanyLine(Output &output, Company &company)
{
    const Record info = company.info();
    return output.field("COMPANY").field(company.name()).field(info.trimmed("TAXID")).field(info.trimmed("ORGNUM"));
}

Output &beginInvoiceLine(Output &output, const char *tag, Company &company, const Row &vatRow)
{
    const Counterparty supplier = counterpartyOfVatRow(company, vatRow, documentOfVatRow(company, vatRow));
    const auto date = invoiceDateOf(vatRow);
    output.field(tag).field(vatRow.text("DOCNUM")).field(vatRow.trimmed("REFNUM"));
    // An invoice without a date still gets its field, empty, so that the fields after it keep
    // their places. The line stays open here as well.
    output.field(date ? common::formatYmd(*date) : "").field(joined({supplier.title, supplier.name}));
    return output.field(amountText(vatRow, "AMT01")).field(amountText(vatRow, "VAT01"));
}

} // namespace

// The job is not read: no period or scope narrows these findings, so the counts can be higher than
// those of firmSummary for the same company.
void healthCheck(Company &company, const Job &, Output &output)
{
    const TaxRegisters registers(company);
    beginCompanyLine(output, company).endLine();

    const std::vector<Record> locations = negativeStock(company);
    for (const Record &location : locations) {
        // A location whose product is not in STMAS is reported all the same, with an empty
        // description.
        const auto product = company.table("STMAS").find({{"STKCOD", location.text("STKCOD")}});
        output.line({"NEG_STOCK", location.text("STKCOD"), product ? product->trimmed("STKDES") : "",
                     location.text("LOCCOD"), quantityText(location.number("LOCBAL"))});
    }

    std::size_t unposted = 0;
    for (const Side *side : {&customers, &suppliers}) {
        for (const Record &bill : unpostedBills(company, *side, {})) {
            output.line({"UNPOSTED_GL", thai(side == &customers ? "ขาย" : "ซื้อ"), bill.text("DOCNUM"),
                         bill.text("DOCDAT"), bill.text(side->codeField), amountText(bill, "NETAMT")});
            ++unposted;
        }
    }

    Tally unclaimed;
    for (const Record &invoice : registers.unclaimedInvoices()) {
        beginInvoiceLine(output, "UNCLAIMED_VAT", company, invoice).endLine();
        unclaimed.add(amountOf(invoice, "VAT01"));
    }

    std::size_t badTaxIds = 0;
    // Parties and withholding records are both searched here, whereas BAD_TAXID in firmSummary
    // counts only those of withholding.
    for (const auto &found : {badTaxIdsOfParties(company, customers), badTaxIdsOfParties(company, suppliers),
                              badTaxIdsOfWithholding(registers, {})}) {
        for (const BadTaxId &bad : found)
            output.line({"BAD_TAXID", bad.table, bad.code, bad.name, bad.taxId, bad.reason});
        badTaxIds += found.size();
    }

    output.line({"SUMMARY", keyed("NEG_STOCK", locations.size()), keyed("UNPOSTED_GL", unposted),
                 keyed("UNCLAIMED_VAT", unclaimed.count), keyed("UNCLAIMED_VAT_AMT", formatSatang(unclaimed.amount)),
                 keyed("BAD_TAXID", badTaxIds)});
}

void taxAuditRadar(Company &company, const Job &job, Output &output)
{
    const Month month = monthAskedFor(company, job);
    const TaxRegisters registers(company);
    const LedgerMonth ledger = ledgerMonth(company, month);
    std::string cashAccounts;
    for (const std::string &account : ledger.cashAccounts)
        cashAccounts.append(cashAccounts.empty() ? "" : ", ").append(account);
    beginCompanyLine(output, company).field(cashAccounts);
    // Goes on with the COMPANY line, which is still open, and ends it. The line thus has seven
    // fields, the cash accounts being the fifth even when there are none.
    output.line({ledger.inputVatAccount, ledger.outputVatAccount});

    const VatTotals book = registers.vatOf(month);
    // Differences are register less ledger: 700 baht in the register and 650 in the ledger give
    // 50. The accounts stand output first here, but input first in the COMPANY line.
    output.line({"VAT_RECON", monthText(month), formatSatang(book.output), formatSatang(ledger.outputVat),
                 formatSatang(book.output - ledger.outputVat), formatSatang(book.input), formatSatang(ledger.inputVat),
                 formatSatang(book.input - ledger.inputVat), ledger.outputVatAccount, ledger.inputVatAccount});

    for (const CashDay &day : ledger.overdrawnDays) {
        output.line({"CASH_NEG", common::formatYmd(day.date), formatSatang(day.opening), formatSatang(day.received),
                     formatSatang(day.paid), formatSatang(day.closing())});
    }

    Tally repeated;
    for (const RepeatedInvoice &invoice : repeatedInvoices(company, registers, month)) {
        output.line({"DUP_VAT", invoice.taxId, invoice.invoiceNumber, std::to_string(invoice.vat.count),
                     formatSatang(invoice.vat.amount), invoice.document, invoice.supplier});
        // Added once for each group, so DUP_VAT counts groups and not the invoices in them: a
        // group with a vat.count of 3 raises it by 1.
        repeated.add(invoice.vat.amount);
    }

    Tally ageing;
    std::size_t expired = 0;
    for (const AgeingInvoice &invoice : ageingInvoices(registers, month)) {
        beginInvoiceLine(output, "EXP_VAT", company, invoice.row);
        // Completes the EXP_VAT line that beginInvoiceLine left open, with the age and the state
        // as its last two fields.
        output.line({std::to_string(invoice.age), invoice.expired ? "EXPIRED" : "EXPIRING"});
        ageing.add(amountOf(invoice.row, "VAT01"));
        expired += invoice.expired ? 1 : 0;
    }

    Tally expenses;
    for (const Record &expense : expensesWithoutWithholding(company, registers, month)) {
        output.line({"OE_NO_WHT", expense.text("DOCNUM"), expense.text("DOCDAT"), expense.text("SUPCOD"),
                     fullName(suppliers, partyOf(company, suppliers, expense)), expense.trimmed("REFNUM"),
                     amountText(expense, "NETVAL"), amountText(expense, "NETAMT")});
        expenses.add(amountOf(expense, "NETVAL"));
    }

    // EXP_VAT covers both states, and EXPIRING_VAT is what remains of it: 5 ageing invoices of
    // which 2 are expired leave 3.
    output.line({"SUMMARY", keyed("PERIOD_YM", monthText(month)), keyed("CASH_OPEN", formatSatang(ledger.openingCash)),
                 keyed("CASH_NEG_DAYS", ledger.overdrawnDays.size()), keyed("DUP_VAT", repeated.count),
                 keyed("DUP_VAT_AMT", formatSatang(repeated.amount)), keyed("EXP_VAT", ageing.count),
                 keyed("EXPIRING_VAT", ageing.count - expired), keyed("EXPIRED_VAT", expired),
                 keyed("EXP_VAT_AMT", formatSatang(ageing.amount)), keyed("OE_NO_WHT", expenses.count),
                 keyed("OE_NO_WHT_AMT", formatSatang(expenses.amount))});
}

void firmSummary(Company &company, const Job &job, Output &output)
{
    const Month month = monthAskedFor(company, job);
    const std::string scope = upperCased(job["SCOPE"].orElse("MONTH").view());
    // The scope bears only on UNPOSTED_GL and BAD_TAXID. VAT and withholding totals are those of
    // the month whatever the scope, and unclaimed invoices and negative stock are not limited by
    // it either.
    const Days days = daysOfScope(scope, month);
    const TaxRegisters registers(company);
    // Takes text or a count, the two forms of keyed(); amounts are therefore formatted before they
    // are passed.
    const auto put = [&](const char *key, const auto &value) { output.line({"FIRM", keyed(key, value)}); };

    put("COMPANY", company.name());
    put("TAXID", company.info().trimmed("TAXID"));
    put("PERIOD_YM", monthText(month));
    put("SCOPE", scope);

    const VatTotals vat = registers.vatOf(month);
    put("OUTPUT_VAT", formatSatang(vat.output));
    // This is claimedInput, while taxAuditRadar compares vatOf(month).input with the ledger, so
    // the two reports need not show the same figure.
    put("INPUT_VAT", formatSatang(vat.claimedInput));

    Tally unclaimed;
    std::size_t current = 0;
    std::size_t claimable = 0;
    std::size_t lost = 0;
    for (const Record &invoice : registers.unclaimedInvoices()) {
        unclaimed.add(amountOf(invoice, "VAT01"));
        // An invoice dated after the month, or not dated, is as far from expiring as one of the month; so the three
        // groups add up to the count.
        const auto date = invoiceDateOf(invoice);
        const auto age = date ? (month - monthOf(*date)).count() : 0;
        // Asked for July 2024, an invoice of January is 6 months old and still claimable, one of
        // December 2023 is 7 and lost, and one of August is -1 and counts as current.
        ++(age <= 0 ? current : age <= monthsToClaim ? claimable : lost);
    }
    put("UNCLAIMED_VAT_CNT", unclaimed.count);
    put("UNCLAIMED_VAT_AMT", formatSatang(unclaimed.amount));
    put("UNCLAIMED_VAT_CUR", current);
    put("UNCLAIMED_VAT_1_6", claimable);
    put("UNCLAIMED_VAT_OVER6", lost);

    const WithholdingTotals withheld = registers.withholdingOf(month);
    put("PND3_CNT", withheld.pnd3.count);
    put("PND3_TAX", formatSatang(withheld.pnd3.amount));
    put("PND53_CNT", withheld.pnd53.count);
    put("PND53_TAX", formatSatang(withheld.pnd53.amount));

    put("NEG_STOCK", negativeStock(company).size());
    put("UNPOSTED_GL", unpostedBills(company, customers, days).size() + unpostedBills(company, suppliers, days).size());
    put("BAD_TAXID", badTaxIdsOfWithholding(registers, days).size());
}

} // namespace jobs
