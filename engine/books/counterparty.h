// Whom a row of the VAT or the withholding-tax register is about. Older releases keep the title, the tax id and the
// branch only in the party's master record, which is found through the row's document.
#pragma once

#include "common/withholding.h"
#include "engine/books/side.h"

namespace books {

struct Counterparty {
    std::string title;
    std::string name; ///< Without the title.
    std::string taxId;
    std::string branch; ///< "0" for the head office.
    std::string address;
};

inline bool isWithheldFromUs(const Row &taxRow)
{
    return common::isWithheldFromUs(taxRow.trimmed("TAXTYP"));
}

/// The side's document of that number; of several, one that is not cancelled. None for an empty number.
std::optional<Record> documentNumbered(Company &company, const Side &side, std::string_view number);

/// The document that a row of ISVAT was made from; none for a row that was keyed by hand.
std::optional<Record> documentOfVatRow(Company &company, const Row &vatRow);

/// The document with which the tax of a row of ISTAX was withheld.
std::optional<Record> documentOfWithholding(Company &company, const Row &taxRow);

Counterparty counterpartyOfVatRow(Company &company, const Row &vatRow, const std::optional<Record> &document);
Counterparty counterpartyOfWithholding(Company &company, const Row &taxRow);

} // namespace books
