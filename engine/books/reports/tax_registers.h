// The VAT book (ISVAT) and the withholding-tax register (ISTAX), counted as the filing files count them.
#pragma once

#include "engine/books/company.h"
#include "engine/books/reports/cancelled.h"
#include "engine/books/reports/days.h"

#include <functional>

namespace books {

struct Tally {
    std::size_t count = 0;
    Satang amount = 0;

    void add(Satang more)
    {
        ++count;
        amount += more;
    }
};

struct VatTotals {
    Satang output = 0;
    Satang input = 0;
    /// The part of `input` that has been pulled into the return.
    Satang claimedInput = 0;
};

struct WithholdingTotals {
    Tally pnd3;
    Tally pnd53;
};

/// The date of a row of ISVAT.
std::optional<Date> invoiceDateOf(const Row &vatRow);

class TaxRegisters {
public:
    explicit TaxRegisters(Company &company);

    using Visit = std::function<void(const Row &)>;
    // These visit the rows that are not cancelled and are filed within the days.
    void forEachVatRow(Days days, const Visit &visit) const;
    void forEachWithholding(Days days, const Visit &visit) const;

    VatTotals vatOf(Month month) const;
    WithholdingTotals withholdingOf(Month month) const;

    /// The purchase invoices, of every month, that have not been pulled into a return.
    std::vector<Record> unclaimedInvoices() const;

private:
    Company &m_company;
    Numbers m_cancelledSales;
    Numbers m_cancelledPurchases;
};

} // namespace books
