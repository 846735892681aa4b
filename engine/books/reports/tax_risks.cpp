/*
 * Works out a month's cash and VAT figures from the ledger, and lists purchase invoices and
 * expenses that stand out. ledgerMonth collects cash by day and VAT by voucher in one pass, then
 * sets aside the vouchers that only empty the VAT accounts. The other functions take their tax
 * rows through TaxRegisters, so its filter decides what counts. They look beyond the month as
 * well, because a duplicate, an old invoice or a withholding record may lie in another one.
 */
#include "engine/books/reports/tax_risks.h"

#include "engine/books/counterparty.h"
#include "engine/books/reports/findings.h"
#include "engine/books/reports/ledger_lines.h"

#include <algorithm>

namespace books {

namespace {

// Ages 150 to 180 are listed as still claimable, 181 and above as expired.
constexpr int firstAgeingDay = 150;
constexpr int lastDayToClaim = 180;
// In satang: the last two digits are the fraction, so this is 1,000.00 baht.
constexpr Satang leastBaseToWithholdOn = 1'000'00;

/// Cash, and petty cash where the company has it.
std::vector<std::string> cashAccountsOf(Company &company)
{
    std::vector<std::string> accounts;
    if (auto cash = defaultAccount(company, Role::Cash))
        accounts.push_back(std::move(*cash));
    const auto petty = findByCode(company.table("GLACC"), "ACCNUM", company.info().text("ACCNUM32"));
    // An account listed twice would have its balance added twice to openingCash.
    if (petty && petty->text("GROUP") == "1" && std::ranges::count(accounts, petty->text("ACCNUM")) == 0)
        accounts.emplace_back(petty->text("ACCNUM"));
    return accounts;
}

/// What one voucher does to the two VAT accounts, each on its natural side.
struct VatMovement {
    Satang output = 0;
    Satang input = 0;

    /// The voucher that empties both accounts for the return records no tax of its own.
    bool closesTheMonth() const { return output < 0 && input < 0; }
};

/// The tax that a month's vouchers record in one VAT account.
struct RecordedVat {
    Satang recorded = 0;
    /// By journal vouchers, as opposed to credit notes.
    Satang takenOut = 0;

    // A reduction stays in `recorded` if its voucher bears the number of one of the side's
    // documents; any other reduction goes to `takenOut`.
    void add(Company &company, const Side &side, std::string_view voucher, Satang amount)
    {
        (amount < 0 && !documentNumbered(company, side, voucher) ? takenOut : recorded) += amount;
    }

    /// A month without purchases, or without sales, is closed by a voucher that empties one account only.
    Satang total(Satang opening) const
    {
        // With an opening of 500 and 700 recorded, taking out 500, 700 or 1200 counts as closing
        // and the total stays 700. Taking out 100 matches none of them, so it is a correction and
        // the total is 600. With nothing taken out both branches agree.
        const bool closes = -takenOut == opening || -takenOut == recorded || -takenOut == opening + recorded;
        return closes ? recorded : recorded + takenOut;
    }
};

/// A credit note may well bear the number of the invoice that it reduces.
bool isPurchaseInvoice(const Row &vatRow)
{
    // Rows without a REFNUM have nothing to compare, and a negative VAT amount marks a reduction
    // even where the type does not say so.
    return vatRow.text("VATREC") == suppliers.vatRecord && !vatRow.text("REFNUM").empty() &&
           vatRow.text("RECTYP") != rectyp::creditNote && amountOf(vatRow, "VAT01") >= 0;
}

} // namespace

LedgerMonth ledgerMonth(Company &company, Month month)
{
    LedgerMonth result{cashAccountsOf(company), defaultAccount(company, Role::OutputVat).value_or(""),
                       defaultAccount(company, Role::InputVat).value_or("")};
    const Date lastDay = month / std::chrono::last;
    // One entry for each day of the month, at index day - 1, so that days without movement are
    // there to carry the balance.
    std::vector<CashDay> days(unsigned{lastDay.day()});
    std::map<std::string, VatMovement> vouchers;
    Balances opening = readLedger(company, month / 1, lastDay, [&](const LedgerLine &line) {
        if (line.account.empty())
            return;
        if (line.account == result.outputVatAccount) {
            // Credits arrive negative, so output VAT is subtracted: a credit of 700 becomes +700.
            vouchers[std::string(line.row.text("VOUCHER"))].output -= line.amount;
        } else if (line.account == result.inputVatAccount) {
            vouchers[std::string(line.row.text("VOUCHER"))].input += line.amount;
        } else if (std::ranges::count(result.cashAccounts, line.account) != 0) {
            // Both sums are kept positive: a credit line of -250 adds 250 to `paid`.
            CashDay &day = days[unsigned{line.date.day()} - 1];
            (line.isDebit ? day.received : day.paid) += line.isDebit ? line.amount : -line.amount;
        }
    });

    RecordedVat output;
    RecordedVat input;
    // The closing test needs a voucher's sums in both accounts, so it has to wait until all lines
    // are read. A voucher with output -700 and input -300 is skipped whole.
    for (const auto &[number, movement] : vouchers) {
        if (!movement.closesTheMonth()) {
            output.add(company, customers, number, movement.output);
            input.add(company, suppliers, number, movement.input);
        }
    }
    // Opening balances are debit-positive, so the output account's is negated to match its
    // movements. An account without a balance reads as zero.
    result.outputVat = output.total(-opening[result.outputVatAccount]);
    result.inputVat = input.total(opening[result.inputVatAccount]);

    for (const std::string &account : result.cashAccounts)
        result.openingCash += opening[account];
    Satang cash = result.openingCash;
    for (int number = 1; CashDay & day : days) {
        day.date = month / number++;
        // Each day opens with the previous close: from 100, paying out 300 closes at -200, and the
        // following days are listed too until enough comes in.
        day.opening = cash;
        cash = day.closing();
        if (cash < 0)
            result.overdrawnDays.push_back(day);
    }
    return result;
}

std::vector<RepeatedInvoice> repeatedInvoices(Company &company, const TaxRegisters &registers, Month month)
{
    std::set<xbase::RecordNumber> ofMonth;
    std::map<std::string, std::vector<Record>, std::less<>> byNumber;
    // The first pass notes which numbers occur in the month, the second gathers the rows of any
    // month that bear them. Upper-casing makes "iv-01" and "IV-01" the same number.
    registers.forEachVatRow(Days::of(month), [&](const Row &row) {
        if (isPurchaseInvoice(row)) {
            ofMonth.insert(row.recordNumber());
            byNumber.try_emplace(upperCased(row.trimmed("REFNUM")));
        }
    });
    registers.forEachVatRow({}, [&](const Row &row) {
        if (!isPurchaseInvoice(row))
            return;
        if (const auto found = byNumber.find(upperCased(row.trimmed("REFNUM"))); found != byNumber.end())
            found->second.emplace_back(row);
    });

    std::vector<RepeatedInvoice> repeated;
    for (const auto &[number, rows] : byNumber) {
        if (rows.size() < 2)
            continue;
        // Different suppliers may use the same invoice number, so only rows of one supplier count
        // as repeats.
        std::map<std::string, RepeatedInvoice> bySupplier;
        Numbers suppliersOfMonth;
        for (const Record &row : rows) {
            const Counterparty party = counterpartyOfVatRow(company, row, documentOfVatRow(company, row));
            // Suppliers without a tax id are told apart by name.
            const std::string digits = taxIdDigits(party.taxId).value_or("");
            const std::string &supplier = digits.empty() ? party.name : digits;
            RepeatedInvoice &invoice = bySupplier[supplier];
            // The texts are overwritten by each row, so the last one wins, while the running tally
            // is carried over.
            invoice = {party.taxId, std::string(row.trimmed("REFNUM")), joined({party.title, party.name}),
                       std::string(row.text("DOCNUM")), invoice.vat};
            invoice.vat.add(amountOf(row, "VAT01"));
            if (ofMonth.contains(row.recordNumber()))
                suppliersOfMonth.insert(supplier);
        }
        // A supplier whose repeats all lie outside the month is passed over.
        for (const std::string &supplier : suppliersOfMonth) {
            if (bySupplier[supplier].vat.count > 1)
                repeated.push_back(std::move(bySupplier[supplier]));
        }
    }
    return repeated;
}

std::vector<AgeingInvoice> ageingInvoices(const TaxRegisters &registers, Month month)
{
    std::vector<AgeingInvoice> ageing;
    for (Record &row : registers.unclaimedInvoices()) {
        const auto date = invoiceDateOf(row);
        // A row without a date gets age 0 and so is never listed.
        const int age = date ? common::daysBetween(*date, month / std::chrono::last) : 0;
        if (age >= firstAgeingDay)
            ageing.push_back({std::move(row), age, age > lastDayToClaim});
    }
    // The user sees the first hundred: those that can still be saved come first, the most urgent of them on top.
    std::ranges::sort(ageing, {}, [](const AgeingInvoice &invoice) {
        // Ages 152, 178, 400 and 185 come out as 178, 152, 185, 400; the record number settles
        // ties.
        return std::tuple(invoice.expired, invoice.expired ? invoice.age : -invoice.age, invoice.row.recordNumber());
    });
    return ageing;
}

std::vector<Record> expensesWithoutWithholding(Company &company, const TaxRegisters &registers, Month month)
{
    Numbers withheld;
    // Read without limits, since the tax may be registered in another month than the expense.
    registers.forEachWithholding({}, [&](const Row &row) {
        if (!isWithheldFromUs(row))
            withheld.emplace(row.text("REFNUM"));
    });
    // An expense on credit has its tax withheld by the payment.
    for (const Row item : company.table(suppliers.settledTable).rows()) {
        // If a payment in the register settled bills A and B, both count as having tax withheld.
        if (withheld.contains(item.text("RCPNUM")))
            withheld.emplace(item.text("DOCNUM"));
    }

    std::vector<Record> expenses;
    const Days days = Days::of(month);
    for (const Row header : company.table(suppliers.documentTable).rows()) {
        // An expense of exactly 1,000.00 qualifies; one with an amount in its own TAX field does
        // not.
        if (header.text("RECTYP") == rectyp::other && days.holds(header.date("DOCDAT")) && !isCancelled(header) &&
            amountOf(header, "NETVAL") >= leastBaseToWithholdOn && amountOf(header, "TAX") == 0 &&
            !withheld.contains(header.text("DOCNUM")))
            expenses.emplace_back(header);
    }
    return expenses;
}

} // namespace books
