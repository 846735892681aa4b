// The auditor's figures: a year of the ledger, and the debts and the stock as they stood on a day.
#pragma once

#include "engine/books/side.h"

#include <map>

namespace books {

struct Posting {
    Date date;
    std::string voucher;
    xbase::RecordNumber record = 0;
    std::string position;
    std::string department;
    std::string description;
    Satang debit = 0;
    Satang credit = 0;
};

struct AccountYear {
    /// A debit balance is positive.
    Satang opening = 0;
    Satang debit = 0;
    Satang credit = 0;
    /// By date and voucher.
    std::vector<Posting> postings;

    Satang closing() const { return opening + debit - credit; }
};

/// By code, every account that has a balance or a posting.
std::map<std::string, AccountYear> ledgerYear(Company &company, std::chrono::year year);

struct OpenBill {
    Record header;
    /// Both are negative for a credit note.
    Satang netAmount = 0;
    Satang outstanding = 0;
};

/// By party, date and number.
std::vector<OpenBill> openBills(Company &company, const Side &side, Date day);

struct StockOnHand {
    double quantity = 0;
    Satang value = 0;
};

/// By product and warehouse, without those that hold nothing.
std::map<std::pair<std::string, std::string>, StockOnHand> stockOnHand(Company &company, Date day);

} // namespace books
