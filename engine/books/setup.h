// The company's own particulars, its system accounts, the start of its periods, and its bank accounts.
#pragma once

#include "engine/books/masters.h"

namespace books {

/// True once any table of documents, vouchers or tax records holds a row.
bool holdsDocuments(Company &company);

/// The fields of ISINFO that bind a system account: ACCNUM00 to ACCNUM45.
std::vector<std::string> bindingFields();

/// `values` are particulars and bindings by their field of ISINFO; "-" empties one. Once the company holds documents,
/// its periods cannot be moved, nor a binding to an account of another group.
void applySetup(Company &company, const MasterValues &values, std::optional<Date> periodStart);

// These two give the code as it is stored.
std::string upsertChartAccount(Company &company, std::string_view code, MasterValues values);

struct BankAccount {
    std::string_view code;
    std::string_view name;
    std::string_view branch;
    std::string_view shortName;
    std::string_view number;
    std::string_view ledgerAccount;
    Satang openingBalance = 0;
    std::optional<Date> openingDate;
};

/// What is empty or 0 changes nothing.
std::string upsertBankAccount(Company &company, const BankAccount &account);

} // namespace books
