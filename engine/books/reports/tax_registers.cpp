/*
 * Walks the VAT and withholding tables and hands the rows that count to a visitor, so that the
 * totals and the list of unclaimed invoices share one filter. The constructor gathers the
 * cancelled document numbers of both sides once, and an existing object does not notice documents
 * cancelled later. A row belongs to the period given by the first of its date fields that is
 * filled.
 */
#include "engine/books/reports/tax_registers.h"

#include "common/withholding.h"
#include "engine/books/counterparty.h"

namespace books {

namespace {

// The order of the fields is their priority: with VATPRD in March and VATDAT in January, a VAT row
// counts in March.
std::optional<Date> firstDateOf(const Row &row, std::initializer_list<const char *> fields)
{
    for (const char *field : fields) {
        if (const auto date = row.date(field))
            return date;
    }
    return std::nullopt;
}

bool isClaimed(const Row &vatRow)
{
    return !vatRow.text("NEWNUM").empty();
}

} // namespace

std::optional<Date> invoiceDateOf(const Row &vatRow)
{
    // VATPRD is left out on purpose of age: the invoice's own date counts here, not the period it
    // is filed in.
    return firstDateOf(vatRow, {"VATDAT", "DOCDAT"});
}

TaxRegisters::TaxRegisters(Company &company)
    : m_company(company),
      m_cancelledSales(cancelledNumbers(company.table(customers.documentTable))),
      m_cancelledPurchases(cancelledNumbers(company.table(suppliers.documentTable)))
{
}

void TaxRegisters::forEachVatRow(Days days, const Visit &visit) const
{
    for (const Row row : m_company.table("ISVAT").rows()) {
        if (!days.holds(firstDateOf(row, {"VATPRD", "VATDAT", "DOCDAT"})) || isCancelled(row))
            continue;
        const Numbers &cancelled = row.text("VATREC") == customers.vatRecord ? m_cancelledSales : m_cancelledPurchases;
        // A SELF_ADDED row stays even if its DOCNUM is a cancelled document's; its own
        // cancellation was tested above.
        if (!cancelled.contains(row.text("DOCNUM")) || row.flag("SELF_ADDED"))
            visit(row);
    }
}

void TaxRegisters::forEachWithholding(Days days, const Visit &visit) const
{
    for (const Row row : m_company.table("ISTAX").rows()) {
        // Sales and purchase numbers are kept apart, so a cancelled sale cannot hide a purchase of
        // the same number.
        const Numbers &cancelled = isWithheldFromUs(row) ? m_cancelledSales : m_cancelledPurchases;
        if (days.holds(firstDateOf(row, {"TAXPRD", "TAXDAT"})) && !isCancelled(row) &&
            !cancelled.contains(row.text("REFNUM")))
            visit(row);
    }
}

VatTotals TaxRegisters::vatOf(Month month) const
{
    VatTotals totals;
    forEachVatRow(Days::of(month), [&](const Row &row) {
        const Satang vat = amountOf(row, "VAT01");
        if (row.text("VATREC") == customers.vatRecord) {
            totals.output += vat;
        } else if (row.text("VATREC") == suppliers.vatRecord) {
            totals.input += vat;
            // With purchase VAT of 700 and 300 and NEWNUM filled on the first only, input is 1000
            // and claimedInput 700.
            totals.claimedInput += isClaimed(row) ? vat : 0;
        }
    });
    return totals;
}

WithholdingTotals TaxRegisters::withholdingOf(Month month) const
{
    WithholdingTotals totals;
    forEachWithholding(Days::of(month), [&](const Row &row) {
        // The filing files, which the figures must equal, sort the records by the same test.
        const common::WithholdingReturn form = common::withholdingReturnOf(row.text("TAXTYP"));
        // Rows of any other form enter neither tally.
        if (form == common::WithholdingReturn::pnd3)
            totals.pnd3.add(amountOf(row, "TAXAMT"));
        else if (form == common::WithholdingReturn::pnd53)
            totals.pnd53.add(amountOf(row, "TAXAMT"));
    });
    return totals;
}

std::vector<Record> TaxRegisters::unclaimedInvoices() const
{
    std::vector<Record> invoices;
    forEachVatRow({}, [&](const Row &row) {
        if (row.text("VATREC") == suppliers.vatRecord && !isClaimed(row))
            invoices.emplace_back(row);
    });
    return invoices;
}

} // namespace books
