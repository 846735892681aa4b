// What is left to put right before the books are closed. The health check lists it and the firm's dashboard counts it.
#pragma once

#include "engine/books/reports/tax_registers.h"
#include "engine/books/side.h"

namespace books {

/// Rows of STLOC.
std::vector<Record> negativeStock(Company &company);

/// Headers of the side's bills that have not reached the ledger.
std::vector<Record> unpostedBills(Company &company, const Side &side, Days days);

struct BadTaxId {
    std::string table;
    std::string code;
    std::string name;
    std::string taxId;
    std::string reason;
};

std::vector<BadTaxId> badTaxIdsOfParties(Company &company, const Side &side);
std::vector<BadTaxId> badTaxIdsOfWithholding(const TaxRegisters &registers, Days days);

/// The digits of a tax id; none for the thirteen zeros with which Express marks a party that has no id.
std::optional<std::string> taxIdDigits(std::string_view taxId);

} // namespace books
