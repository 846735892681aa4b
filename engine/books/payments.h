// Money that changes hands: in cash, or as a bank movement (BKTRN) tied to its document.
#pragma once

#include "engine/books/ledger.h"

namespace books {

/// Notes the payment on the header, writes its bank movement, and adds it to the voucher.
void recordPayment(const Draft &draft, const Side &side, const Row &party, Record &header, const Payment &payment,
                   Satang amount, Voucher &voucher);

/// Refuses once a cheque has gone to the bank.
void takeBackPayment(Company &company, const Side &side, const Cancellation &document);

} // namespace books
