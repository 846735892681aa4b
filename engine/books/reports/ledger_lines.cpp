#include "engine/books/reports/ledger_lines.h"

#include "engine/books/reports/cancelled.h"

namespace books {

namespace {

/// Balances that are known without the vouchers, which Express drops as years are closed.
struct BroughtForward {
    /// They stand at the start of this day. None where nothing was brought forward, and every voucher counts.
    std::optional<Date> day;
    Balances balances;
};

void add(Balances &balances, std::string_view account, Satang amount)
{
    auto found = balances.find(account);
    if (found == balances.end())
        found = balances.emplace(account, 0).first;
    found->second += amount;
}

/// With its closing entries.
Satang lastYearsMovement(const Row &balances)
{
    Satang net = amountOf(balances, "DEBITCLS") - amountOf(balances, "CREDITCLS");
    for (int period = 1; period <= 12; ++period) {
        const std::string suffix = std::to_string(period) + "LY";
        net += amountOf(balances, "DEBIT" + suffix) - amountOf(balances, "CREDIT" + suffix);
    }
    return net;
}

/// GLBAL knows the start of this fiscal year and of the last; the one nearer before the day is taken.
BroughtForward broughtForward(Company &company, Date day)
{
    const auto yearStart = company.onlyRow("ISPRD").date("BEG1");
    if (!yearStart)
        return {};
    const bool isThisYear = day >= *yearStart;
    BroughtForward known;
    for (const Row row : company.table("GLBAL").rows()) {
        if (const Satang amount = amountOf(row, "BEGLY") + (isThisYear ? lastYearsMovement(row) : 0); amount != 0)
            add(known.balances, row.text("ACCNUM"), amount);
    }
    if (!known.balances.empty())
        known.day = isThisYear ? *yearStart : *yearStart - std::chrono::years(1);
    return known;
}

} // namespace

Balances readLedger(Company &company, Date first, Date last, const std::function<void(const LedgerLine &)> &visit)
{
    const Table &vouchers = company.table("GLJNL");
    const Numbers cancelled = cancelledNumbers(vouchers, "VOUCHER");
    auto [knownDay, opening] = broughtForward(company, first);

    const Table &lines = company.table("GLJNLIT");
    const xbase::Field voucherField = lines.field("VOUCHER");
    const xbase::Field dateField = lines.field("VOUDAT");
    const xbase::Field accountField = lines.field("ACCNUM");
    const xbase::Field sideField = lines.field("TRNTYP");
    const xbase::Field amountField = lines.field("AMOUNT");
    for (const Row row : lines.rows()) {
        auto date = row.date(dateField);
        if (const auto voucher = date ? std::nullopt : vouchers.find({{"VOUCHER", row.text(voucherField)}}))
            date = voucher->date("VOUDAT");
        if (!date || cancelled.contains(row.text(voucherField)))
            continue;
        const bool isDebit = row.text(sideField) == "0";
        const LedgerLine line{row, row.text(accountField), *date, (isDebit ? 1 : -1) * amountOf(row, amountField),
                              isDebit};
        // From the known day forwards to the first one, or backwards where that is the earlier.
        if (const int sign = int{line.date < first} - int{line.date < knownDay}; sign != 0)
            add(opening, line.account, sign * line.amount);
        if (line.date >= first && line.date <= last)
            visit(line);
    }
    return opening;
}

} // namespace books
