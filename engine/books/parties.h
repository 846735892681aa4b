// Customers and suppliers, what they owe or are owed, and the headers of their documents.
#pragma once

#include "engine/books/draft.h"

namespace books {

Record requireParty(Company &company, const Side &side, std::string_view code);

/// The master record of a document's party; a blank one where that is gone.
Record partyOf(Company &company, const Side &side, const Row &header);

/// With its title: "บริษัท ...".
std::string fullName(const Side &side, const Row &party);
std::string addressOf(const Row &party);

/// The party's row of ARBAL or APBAL; a new one, still to be saved, where there is none.
Record balancesOf(Company &company, const Side &side, std::string_view code);

/// Counts a document of ARTRN or APTRN into its party's balances, or with `sign` -1 out of them.
void countDocument(Company &company, const Side &side, const Row &header, Period period, int sign);

/// Sets what every document has of its party and terms.
void setParty(Record &header, const Side &side, const Row &party, const Heading &heading);

/// A new header for ARTRN or APTRN.
Record newPartyHeader(const Draft &draft, const Side &side, const Row &party, std::string_view type,
                      std::size_t lineCount);

/// Adds to what has been paid of a header, and completes it when nothing remains.
void addPaid(Record &header, const Side &side, Satang amount, Date day);

/// What can still be paid of a bill: nothing of a cancelled one, or of a document that is no debt.
Satang outstanding(const Row &header);

/// Paying such a bill issues its tax invoice, which is left to Express.
bool isVatDueOnPayment(const Row &bill);

/// Writes the heading's remark, if it has one.
void writeRemark(const Draft &draft);

} // namespace books
