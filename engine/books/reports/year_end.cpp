/*
 * Rebuilds a year's postings, and the debts and stock of a given day, from the company's tables.
 * The year comes from readLedger, which visits the lines and returns the opening balances in the
 * same pass. Debts and stock start instead from the remainders stored now, and whatever is dated
 * after the day is undone. Cancelled documents are left out of that undoing, and the day itself
 * counts as already included.
 */
#include "engine/books/reports/year_end.h"

#include "engine/books/reports/cancelled.h"
#include "engine/books/reports/ledger_lines.h"
#include "engine/books/stock.h"

#include <algorithm>

namespace books {

namespace {

/// By the number of the bill.
Balances settledAfter(Company &company, const Side &side, Date day)
{
    // Settled rows are matched to their payment by RCPNUM, so the numbers of the later documents
    // must be known first. A document without a date does not compare as later.
    Numbers later;
    for (const Row header : company.table(side.documentTable).rows()) {
        if (header.date("DOCDAT") > day && !isCancelled(header))
            later.emplace(header.text("DOCNUM"));
    }
    Balances settled;
    for (const Row item : company.table(side.settledTable).rows()) {
        // Sizes are summed whatever sign is stored; openBills applies the sign of the bill.
        if (later.contains(item.text("RCPNUM")))
            settled[std::string(item.text("DOCNUM"))] += std::abs(amountOf(item, side.paidField));
    }
    return settled;
}

/// What a document of the type does to the debt.
int debtSignOf(std::string_view type)
{
    // Zero means that the type leaves the debt alone, and openBills skips it.
    if (type == rectyp::creditNote)
        return -1;
    return type == rectyp::credit || type == rectyp::debitNote || type == rectyp::other ? 1 : 0;
}

} // namespace

std::map<std::string, AccountYear> ledgerYear(Company &company, std::chrono::year year)
{
    std::map<std::string, AccountYear> accounts;
    const Balances opening = readLedger(company, year / 1 / 1, year / 12 / 31, [&](const LedgerLine &line) {
        const auto text = [&](const char *field) { return std::string(line.row.trimmed(field)); };
        AccountYear &account = accounts[std::string(line.account)];
        // The signed amount is split into two columns that are not negative for ordinary lines: a
        // credit of -250 is posted as credit 250.
        account.postings.push_back({line.date, text("VOUCHER"), line.row.recordNumber(), text("SEQIT"), text("DEPCOD"),
                                    text("DESCRP"), line.isDebit ? line.amount : 0, line.isDebit ? 0 : -line.amount});
        account.debit += account.postings.back().debit;
        account.credit += account.postings.back().credit;
    });
    // This also brings in accounts with no line in the year, but not those whose balance is zero.
    for (const auto &[code, balance] : opening) {
        if (balance != 0)
            accounts[code].opening = balance;
    }
    // The record number comes last, so the lines of one voucher on one date keep their table
    // order.
    for (auto &[code, account] : accounts)
        std::ranges::sort(account.postings, {},
                          [](const Posting &at) { return std::tie(at.date, at.voucher, at.record); });
    return accounts;
}

// Worked back from today's remainders, which also know of payments whose rows Express has dropped.
std::vector<OpenBill> openBills(Company &company, const Side &side, Date day)
{
    const Balances paidLater = settledAfter(company, side, day);
    std::vector<OpenBill> bills;
    const Table &documents = company.table(side.documentTable);
    for (const Row header : documents.rows()) {
        const int sign = debtSignOf(header.text("RECTYP"));
        if (sign == 0 || header.date("DOCDAT") > day || isCancelled(header))
            continue;
        // A credit note's amounts may be stored with either sign.
        const auto sizeOf = [&](const char *field) {
            return sign < 0 ? std::abs(amountOf(header, field)) : amountOf(header, field);
        };
        const auto later = paidLater.find(header.text("DOCNUM"));
        // A bill of 1000 with 600 paid before the day and 400 after it has REMAMT 0 now; adding
        // back the 400 gives what was open then.
        if (const Satang open = sizeOf("REMAMT") + (later == paidLater.end() ? 0 : later->second); open != 0)
            bills.push_back({Record(header), sign * sizeOf("NETAMT"), sign * open});
    }
    // Stored field texts are compared; xbase keeps dates as year, month, day, so they sort in date
    // order.
    std::ranges::sort(bills, {}, [party = documents.field(side.codeField)](const OpenBill &bill) {
        return std::tuple(bill.header.raw(party), bill.header.raw("DOCDAT"), bill.header.raw("DOCNUM"));
    });
    return bills;
}

// Worked back from today's balances, which also hold what was brought forward.
std::map<std::pair<std::string, std::string>, StockOnHand> stockOnHand(Company &company, Date day)
{
    const auto placeOf = [](const Row &row) {
        return std::pair(std::string(row.text("STKCOD")), std::string(row.text("LOCCOD")));
    };
    std::map<std::pair<std::string, std::string>, StockOnHand> stock;
    for (const Row location : company.table("STLOC").rows()) {
        // A location whose product is not found in STMAS is kept; only products known to hold no
        // stock are dropped.
        const auto product = company.table("STMAS").find({{"STKCOD", location.text("STKCOD")}});
        if (product && !hasStock(*product))
            continue;
        StockOnHand &held = stock[placeOf(location)];
        held.quantity += location.number("LOCBAL");
        held.value += amountOf(location, "LOCVAL");
    }
    Numbers cancelled;
    for (const char *documents : {customers.documentTable, suppliers.documentTable, "STTRN"})
        cancelled.merge(cancelledNumbers(company.table(documents)));
    for (const Row card : company.table("STCRD").rows()) {
        // Written as a negation so that a card without a date is skipped and not undone.
        if (!(card.date("DOCDAT") > day) || cancelled.contains(card.text("DOCNUM")))
            continue;
        if (const auto held = stock.find(placeOf(card)); held != stock.end()) {
            const int direction = directionOf(card.text("POSOPR"));
            // With 8 on hand now, a later card of 5 with direction 1 and one of 2 with direction
            // -1 give 8 - 5 + 2 = 5.
            held->second.quantity -= direction * card.number("XTRNQTY");
            held->second.value -= direction * amountOf(card, "XTRNVAL");
        }
    }
    // Rounded once after all sums, so that a tiny residue does not keep an empty place in the map.
    // A place with no quantity but some value left stays.
    for (auto &[place, held] : stock)
        held.quantity = roundedQuantity(held.quantity);
    std::erase_if(stock, [](const auto &entry) { return entry.second.quantity == 0 && entry.second.value == 0; });
    return stock;
}

} // namespace books
