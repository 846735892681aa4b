// The VAT register, the withholding-tax register and the bank movements.
#include "engine/books/counterparty.h"
#include "engine/books/exports/exports.h"

namespace books {

namespace {

/// The first of two fields that is filled in.
const char *filledOf(const Row &row, const char *field, const char *fallback)
{
    // The result is the name of the field, not its text, so that callers can use it for the
    // filter, the sort key and the output alike. If both fields are empty, the fallback is named.
    return row.text(field).empty() ? fallback : field;
}

// A row outside the filter gets no key, which keeps it out of the export. The others sort by date
// and then by number: the raw date is stored as year, month and day in eight digits, so "20240131"
// followed by any number comes before "20240201".
SortKey keyIfCovered(const Row &row, const char *dateField, const char *numberField, const ExportFilter &filter)
{
    if (!filter.covers(row.date(dateField)))
        return std::nullopt;
    return std::string(row.raw(dateField)).append(row.text(numberField));
}

// Called after beginWith, so that the resolved party replaces what the row itself holds. The name
// column is a parameter because the VAT register calls it descrp and the withholding register
// calls it name.
void setCounterparty(ExportTable &table, const char *nameColumn, const Counterparty &party)
{
    table.set("prenam", party.title);
    table.set(nameColumn, party.name);
    table.set("taxid", party.taxId);
    table.set("orgnum", party.branch);
    table.set("addr", party.address);
}

/// The app takes a type that ends in R for money coming in, which Express's own types do not all keep to.
std::string directedType(std::string_view type, bool isIncoming)
{
    const bool endsInR = upperCased(type).ends_with('R');
    // The letter is added, not exchanged. Incoming "QR" stays "QR" and incoming "QP" becomes
    // "QPR"; outgoing "QP" stays "QP" and outgoing "QR" becomes "QRP".
    return std::string(type) + (endsInR == isIncoming ? "" : isIncoming ? "R" : "P");
}

} // namespace

void exportVat(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    ExportTable table("vatrec vatprd newnum vatdat docdat docnum refnum depcod prenam descrp taxid orgnum "
                      "amt01 vat01 amtrat0 late self_added docstat remark",
                      sink);
    // Filter, sort key and the vatdat column all use this choice, so the date exported is the one
    // that was tested.
    const auto dateField = [](const Row &row) { return filledOf(row, "VATDAT", "DOCDAT"); };
    const auto keyOf = [&](const Row &row) { return keyIfCovered(row, dateField(row), "DOCNUM", filter); };
    forEachSorted(company.table("ISVAT"), keyOf, [&](const Row &row) {
        const auto document = documentOfVatRow(company, row);
        table.beginWith(row);
        table.set("vatdat", row.text(dateField(row)));
        setCounterparty(table, "descrp", counterpartyOfVatRow(company, row, document));
        // A cancelled document keeps its row in the VAT register and is only marked with C,
        // whereas the withholding register leaves such rows out.
        if (document && isCancelled(*document))
            table.set("docstat", "C");
        table.write();
    });
}

void exportWithholding(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    ExportTable table("taxnum taxdat refnum refdat taxprd depcod people prenam name taxid orgnum taxtyp taxcond taxdes "
                      "amount taxrat taxamt late addr",
                      sink);
    const auto keyOf = [&](const Row &row) { return keyIfCovered(row, "TAXDAT", "TAXNUM", filter); };
    forEachSorted(company.table("ISTAX"), keyOf, [&](const Row &row) {
        const auto document = documentOfWithholding(company, row);
        // Either mark is enough: the tax row can be cancelled itself, or the document it belongs
        // to. A row without a document is judged by its own mark alone.
        if (isCancelled(row) || (document && isCancelled(*document)))
            return;
        table.beginWith(row);
        // The document's date only fills a gap; a REFDAT in the row wins.
        if (document && row.text("REFDAT").empty())
            table.set("refdat", document->text("DOCDAT"));
        setCounterparty(table, "name", counterpartyOfWithholding(company, row));
        table.write();
    });
}

void exportBankMovements(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    ExportTable table("bktrntyp trndat chqnum bnkacc cuscod name amount netamt reference chqstat remark", sink);
    const std::string account = upperCased(filter.bankAccount);
    const auto dateField = [](const Row &row) { return filledOf(row, "TRNDAT", "CHQDAT"); };
    const auto keyOf = [&](const Row &row) {
        // An empty account in the filter lets the movements of every account through. Both sides
        // are compared in upper case.
        const bool isOfAccount = account.empty() || upperCased(row.trimmed("BNKACC")) == account;
        return isOfAccount ? keyIfCovered(row, dateField(row), "VOUCHER", filter) : std::nullopt;
    };
    forEachSorted(company.table("BKTRN"), keyOf, [&](const Row &row) {
        // JNLTRNTYP "0" means money coming in. The direction also decides whether the voucher
        // number is looked up among customer or supplier documents, so a wrong direction would
        // miss the cancellation.
        const bool isIncoming = row.text("JNLTRNTYP") == "0";
        const auto document = documentNumbered(company, isIncoming ? customers : suppliers, row.text("VOUCHER"));
        if (document && isCancelled(*document))
            return;
        table.beginWith(row);
        table.set("bktrntyp", directedType(row.trimmed("BKTRNTYP"), isIncoming));
        table.set("trndat", row.text(dateField(row)));
        // A movement whose NETAMT is zero exports its AMOUNT instead.
        table.set("netamt", amountText(row, amountOf(row, "NETAMT") != 0 ? "NETAMT" : "AMOUNT"));
        table.set("reference", row.text(filledOf(row, "VOUCHER", "CHQNUM")));
        table.write();
    });
}

} // namespace books
