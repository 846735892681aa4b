// The general ledger as the reports read it: the lines of every voucher that is not cancelled, posted or not.
#pragma once

#include "engine/books/company.h"

#include <functional>
#include <map>

namespace books {

/// Debits are positive.
using Balances = std::map<std::string, Satang, std::less<>>;

struct LedgerLine {
    /// Of GLJNLIT.
    const Row &row;
    std::string_view account;
    Date date;
    /// A debit is positive.
    Satang amount;
    bool isDebit;
};

/// Visits the lines from `first` to `last` in the order of the table, and gives the accounts' balances before `first`.
Balances readLedger(Company &company, Date first, Date last, const std::function<void(const LedgerLine &)> &visit);

} // namespace books
