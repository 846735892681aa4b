// Documents whose lines are quantities of products: bills, orders and stock adjustments.
#include "engine/books/exports/documents.h"
#include "engine/books/exports/exports.h"

namespace books {

namespace {

// The leading blank separates these names from the header columns they are appended to.
constexpr auto itemColumns = " stkcod stkdes qty unitpr line_disc vat_mode party_name trnval netval vatamt netamt";

void setItem(ExportTable &table, const Row &line, const char *quantityField)
{
    // An import knows only a product's base unit.
    const double factor = line.number("TFACTOR") > 0 ? line.number("TFACTOR") : 1;
    // A quantity of 2 at 120.00 with a factor of 12 becomes 24 at 10.00. A factor of zero or less
    // counts as 1, which also keeps the division below defined.
    const double quantity = roundedQuantity(line.number(quantityField) * factor);
    const double price = roundedQuantity(line.number("UNITPR") / factor);

    // Replaces the header's value with the line's; an export without a loccod column ignores it.
    table.set("loccod", line.text("LOCCOD"));
    table.set("stkcod", line.text("STKCOD"));
    table.set("stkdes", line.text("STKDES"));
    table.set("qty", decimalText(quantity, 0));
    table.set("unitpr", decimalText(price, 2));
    table.set("line_disc", amountText(line, "DISCAMT"));
    // Taken from the line rather than multiplied out: 100.00 for a unit of 3 gives a price without
    // exact decimals, and quantity times price would miss the total.
    table.set("trnval", amountText(line, "TRNVAL"));
}

// Describes where one kind of document keeps its headers and lines, and which columns it exports.
// The defaults serve bills and stock adjustments; orders override the line table and the quantity
// field.
struct ItemExport {
    DocumentSource source;
    std::string columns;
    const char *lineTable = "STCRD";
    const char *quantityField = "TRNQTY";

    void run(Company &company, const ExportFilter &filter, const ExportSink &sink) const
    {
        ExportTable table(columns, sink);
        forEachDocument(company, source, filter, table, [&](const Row &document) {
            // itemLinesOf looks for source.numberField in the line table as well, so both tables
            // must share that field's name, as OESO and OESOIT do with SONUM.
            writeLines(table, itemLinesOf(document, source, company.table(lineTable)),
                       [&](const Row &line) { setItem(table, line, quantityField); });
        });
    }
};

ItemExport bills(const Side &side, std::string_view rectyps, const std::string &headerColumns)
{
    return {documentsOf(side, rectyps), headerColumns + itemColumns};
}

// Sales orders and quotations share their tables and are told apart by SORECTYP, 0 for the former
// and 5 for the latter.
ItemExport customerOrders(std::string_view kind, const std::string &headerColumns)
{
    return {{"OESO", "SONUM", "SODAT", "SORECTYP", kind, &customers}, headerColumns + itemColumns, "OESOIT", "ORDQTY"};
}

constexpr auto cashAndCredit = "1 3";

} // namespace

void exportSales(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    bills(customers, cashAndCredit, "bill_ref docnum docdat cuscod slmcod depcod loccod paytrm bill_disc remark")
        .run(company, filter, sink);
}

void exportPurchases(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    bills(suppliers, cashAndCredit, "bill_ref docnum docdat supcod refnum depcod loccod paytrm bill_disc remark")
        .run(company, filter, sink);
}

void exportCreditNotes(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    bills(customers, rectyp::creditNote, "bill_ref docnum docdat cuscod youref slmcod depcod loccod bill_disc remark")
        .run(company, filter, sink);
}

void exportPurchaseOrders(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    const std::string header = "bill_ref docnum docdat rcvdat supcod depcod loccod paytrm bill_disc youref";
    // POPR has number, date and kind fields of its own, so the source is spelled out; the
    // suppliers' side still serves the party lookup.
    ItemExport{{"POPR", "PONUM", "PODAT", "PORECTYP", "0", &suppliers}, header + itemColumns, "POPRIT", "ORDQTY"}.run(
        company, filter, sink);
}

void exportSalesOrders(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    customerOrders("0", "bill_ref docnum docdat dlvdat cuscod slmcod depcod loccod paytrm bill_disc youref")
        .run(company, filter, sink);
}

void exportQuotations(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    customerOrders("5", "bill_ref docnum docdat cuscod slmcod depcod paytrm bill_disc youref")
        .run(company, filter, sink);
}

void exportStockAdjustments(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    // Without a side, the party, discount, remark and VAT mode are not filled from the header, so
    // the columns are listed in full instead of appending itemColumns. No line is dropped for its
    // party either.
    ItemExport{{"STTRN", "DOCNUM", "DOCDAT", "POSOPR", "8"},
               "bill_ref docnum docdat depcod loccod stkcod stkdes qty unitpr trnval"}
        .run(company, filter, sink);
}

} // namespace books
