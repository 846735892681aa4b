/*
 * Works out the title, name, tax id and branch for a row of either tax register, taking the row's
 * own values first and the party's master record second. A VAT row reaches its party through the
 * document it was made from, so documentOfVatRow runs first and its result goes into
 * counterpartyOfVatRow. A withholding row carries the party's code itself and needs no document.
 * Both paths end in named(), which splits the title from the name.
 */
#include "engine/books/counterparty.h"

#include "engine/books/parties.h"

#include <algorithm>

namespace books {

namespace {

const Side &sideOfVatRow(const Row &vatRow)
{
    // Whatever is not the customers' mark, a blank included, counts as the suppliers' side.
    return vatRow.text("VATREC") == customers.vatRecord ? customers : suppliers;
}

const Side &sideOfWithholding(const Row &taxRow)
{
    return isWithheldFromUs(taxRow) ? customers : suppliers;
}

/// The row's own value or, where it has none, the party's.
std::string ownOrOfParty(const Row &row, const std::optional<Record> &party, const char *field)
{
    const std::string_view own = row.trimmed(field);
    return std::string(own.empty() && party ? party->trimmed(field) : own);
}

/// A title that the name plainly begins with: an abbreviation, or a word of its own.
std::string leadingTitle(std::string_view name)
{
    // Whole words carry a trailing blank so that a longer word beginning with the same letters
    // does not match. That blank is cut off the result.
    for (const char *title : {"นาย ", "นางสาว ", "นาง ", "น.ส.", "บริษัท ", "ห้างหุ้นส่วนจำกัด ", "บจก.", "บมจ.", "หจก."}) {
        if (const std::string text = thai(title); name.starts_with(text))
            return text.substr(0, text.find(' '));
    }
    return {};
}

Counterparty named(std::string_view name, const Row &row, const Side &side, const std::optional<Record> &party)
{
    std::string title(row.trimmed("PRENAM"));
    if (title.empty()) {
        const std::string_view ofParty = party ? party->trimmed("PRENAM") : "";
        // The party's title is used only if the name shows it or is the master's own name, since
        // the row may name somebody else. A non-empty ofParty implies that party is set.
        const bool fits = !ofParty.empty() && (name.starts_with(ofParty) || name == party->trimmed(side.nameField));
        title = fits ? std::string(ofParty) : leadingTitle(name);
    }
    // "บจก. ABC" gives the title "บจก." and the name "ABC". An empty title matches too, and then
    // just leading blanks go; a name that is nothing but the title ends up empty.
    if (name.starts_with(title))
        name.remove_prefix(std::min(name.find_first_not_of(' ', title.size()), name.size()));

    const std::string branch = ownOrOfParty(row, party, "ORGNUM");
    return {title, std::string(name), ownOrOfParty(row, party, "TAXID"), branch.empty() ? "0" : branch};
}

} // namespace

std::optional<Record> documentNumbered(Company &company, const Side &side, std::string_view number)
{
    if (number.empty())
        return std::nullopt;
    const std::vector<Record> documents = company.table(side.documentTable).findAll({{"DOCNUM", number}});
    if (documents.empty())
        return std::nullopt;
    // When every match is cancelled the first is returned, so a caller cannot take the result to
    // be live.
    const auto live = std::ranges::find_if_not(documents, isCancelled);
    return live == documents.end() ? documents.front() : *live;
}

std::optional<Record> documentOfVatRow(Company &company, const Row &vatRow)
{
    if (vatRow.flag("SELF_ADDED"))
        return std::nullopt;
    return documentNumbered(company, sideOfVatRow(vatRow), vatRow.text("DOCNUM"));
}

std::optional<Record> documentOfWithholding(Company &company, const Row &taxRow)
{
    return documentNumbered(company, sideOfWithholding(taxRow), taxRow.text("REFNUM"));
}

// Without a document there is no party, and DESCRP is taken as the name. The address stays empty
// on this path.
Counterparty counterpartyOfVatRow(Company &company, const Row &vatRow, const std::optional<Record> &document)
{
    const Side &side = sideOfVatRow(vatRow);
    std::optional<Record> party;
    if (document)
        party = findByCode(company.table(side.partyTable), side.codeField, document->text(side.codeField));

    // A walk-in customer's invoice carries a tax id, and so a name, of its own.
    if (party && ownOrOfParty(vatRow, party, "TAXID") != party->trimmed("TAXID"))
        party.reset();
    // Unless somebody has edited it, DESCRP is the voucher's text rather than a name.
    const bool isVoucherText = party && !vatRow.flag("HAD_MODIFY");
    return named(isVoucherText ? party->trimmed(side.nameField) : vatRow.trimmed("DESCRP"), vatRow, side, party);
}

Counterparty counterpartyOfWithholding(Company &company, const Row &taxRow)
{
    const Side &side = sideOfWithholding(taxRow);
    const auto party = findByCode(company.table(side.partyTable), side.codeField, taxRow.text("PEOPLE"));

    const std::string_view name = taxRow.trimmed("NAME");
    Counterparty payee = named(name.empty() && party ? party->trimmed(side.nameField) : name, taxRow, side, party);
    payee.address = taxRow.trimmed("ADDR");
    if (payee.address.empty() && party)
        payee.address = addressOf(*party);
    return payee;
}

} // namespace books
