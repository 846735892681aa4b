// Which account of the chart plays which role in a voucher.
#pragma once

#include "engine/books/company.h"

namespace books {

enum class Role {
    Cash,
    Bank,
    Receivables,
    ChequesReceived,
    Stock,
    TaxWithheldFromUs,
    InputVat,
    DepositsPaid,
    Payables,
    ChequesIssued,
    TaxWithheldByUs,
    OutputVat,
    DepositsReceived,
    CashSales,
    CreditSales,
    SalesReturns,
    OtherIncome,
    CostOfSales,
    Purchases,
    OtherExpense,
};

enum class AccountState { Postable, Missing, Heading, Inactive };

/// Of a row of GLACC, or of none.
AccountState stateOf(const std::optional<Record> &account);

/// The code as the chart spells it. Refuses an account that takes no postings.
std::string postableAccount(Company &company, std::string_view code);

/// A field that may name a role's account: of a product's account set, a party, a book or a bank account.
struct Binding {
    /// May be null.
    const Row *row;
    const char *field;
};

/// The first of the role's bindings in ISINFO that is postable and of the role's group.
std::optional<std::string> defaultAccount(Company &company, Role role);

/// The account of the first override that is filled in, else the default. Refuses, naming the binding, when that
/// account does not fit the role.
std::string accountFor(Company &company, Role role, std::initializer_list<Binding> overrides = {});

} // namespace books
