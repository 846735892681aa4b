// The VAT book (ISVAT) and the withholding tax records (ISTAX): those that documents bring and those keyed by hand.
#pragma once

#include "engine/books/draft.h"

namespace books {

struct VatRecord {
    /// P for purchases, S for sales.
    std::string side = "P";
    std::string number;
    std::string invoiceNumber;
    Date date;
    Date invoiceDate;
    /// A day of the filing month. None for an invoice that has not been claimed yet.
    std::optional<Date> period;
    std::string department;
    std::string title;
    std::string name;
    std::string taxId;
    int branch = 0;
    Satang base = 0;
    Satang vat = 0;
    Satang zeroRated = 0;
    bool late = false;
    std::string remark;
};

std::string commitVatRecord(Company &company, const VatRecord &record);
std::string cancelVatRecord(Company &company, std::string_view number);

struct WithholdingRecord {
    /// Of the certificate.
    std::string number;
    /// The paying document.
    std::string reference;
    Date date;
    std::optional<Date> referenceDate;
    /// A day of the filing month. None for the month of `date`.
    std::optional<Date> period;
    std::string department;
    /// A supplier's code. What is left empty below is taken from that supplier.
    std::string party;
    std::string title;
    std::string name;
    std::string address;
    std::string taxId;
    int branch = 0;
    Satang base = 0;
    Withholding withholding;
};

std::string commitWithholdingRecord(Company &company, WithholdingRecord record);
std::string cancelWithholdingRecord(Company &company, std::string_view number);

/// Enters a document that has VAT into the VAT book, and notes the filing month on its header.
void recordVat(const Draft &draft, const Side &side, const Row &party, Record &header);

/// Records the tax withheld from a document's payment, if there is any, and notes it on the header.
void recordWithholding(const Draft &draft, const Side &side, const Row &party, Record &header, Withholding withholding);

void takeBackTaxes(Company &company, const Side &side, const Cancellation &document);

} // namespace books
