// What a tax officer would ask about in one month's books.
#pragma once

#include "engine/books/reports/tax_registers.h"

namespace books {

struct CashDay {
    Date date;
    Satang opening = 0;
    Satang received = 0;
    Satang paid = 0;

    Satang closing() const { return opening + received - paid; }
};

/// The month in the ledger's cash and VAT accounts.
struct LedgerMonth {
    std::vector<std::string> cashAccounts;
    std::string outputVatAccount;
    std::string inputVatAccount;
    Satang outputVat = 0;
    Satang inputVat = 0;
    Satang openingCash = 0;
    /// Every day that closed below zero, with or without a movement of its own.
    std::vector<CashDay> overdrawnDays;
};

LedgerMonth ledgerMonth(Company &company, Month month);

struct RepeatedInvoice {
    std::string taxId;
    std::string invoiceNumber;
    std::string supplier;
    /// The last document in which it was recorded.
    std::string document;
    Tally vat;
};

/// Purchase invoices that were recorded more than once, at least once in the month.
std::vector<RepeatedInvoice> repeatedInvoices(Company &company, const TaxRegisters &registers, Month month);

struct AgeingInvoice {
    /// Of ISVAT.
    Record row;
    int age = 0;
    bool expired = false;
};

/// Unclaimed purchase invoices that, at the end of the month, are near or past the six months for claiming them.
std::vector<AgeingInvoice> ageingInvoices(const TaxRegisters &registers, Month month);

/// Headers of the month's other expenses that are large enough for withholding tax and have none.
std::vector<Record> expensesWithoutWithholding(Company &company, const TaxRegisters &registers, Month month);

} // namespace books
