/*
 * Walks the documents of one table in order of date and number, and hands each to a callback with
 * its header columns already filled. A DocumentSource names the table, its key fields and the
 * accepted kinds. Inside the callback, itemLinesOf fetches the lines and writeLines emits them.
 * These steps share one ExportTable that keeps its values between records, so the order in which
 * they set columns matters.
 */
#include "engine/books/exports/documents.h"

#include "engine/books/parties.h"

#include <algorithm>

namespace books {

namespace {

std::string remarkOf(Company &company, std::string_view number)
{
    std::string remark;
    for (const Record &row : company.table("ARTRNRM").findAll({{"DOCNUM", number}})) {
        if (row.trimmed("SEQNUM").starts_with('@'))
            remark = joined({remark, row.trimmed("REMARK")});
    }
    return remark;
}

/// Without it, prices that exclude VAT would be imported as including it.
std::string_view vatModeOf(const Row &document)
{
    const std::string_view flag = document.text("FLGVAT");
    return flag == "1" ? "I" : flag == "2" ? "E" : "N";
}

void setTradeColumns(Company &company, const Side &side, const Row &document, std::string_view number,
                     ExportTable &table)
{
    if (const auto party = findByCode(company.table(side.partyTable), side.codeField, document.text(side.codeField)))
        table.set("party_name", fullName(side, *party));
    table.set("bill_disc", amountText(document, "DISCAMT"));
    table.set("remark", remarkOf(company, number));
    table.set("vat_mode", vatModeOf(document));
}

} // namespace

DocumentSource documentsOf(const Side &side, std::string_view rectyps)
{
    return {side.documentTable, "DOCNUM", "DOCDAT", "RECTYP", rectyps, &side};
}

void forEachDocument(Company &company, const DocumentSource &source, const ExportFilter &filter, ExportTable &table,
                     const std::function<void(const Row &)> &visit)
{
    const auto keyOf = [&](const Row &document) -> SortKey {
        const std::string_view number = document.text(source.numberField);
        if (!isOneOf(document.trimmed(source.kindField), source.kinds) || isCancelled(document) ||
            !number.starts_with(filter.prefix) || !filter.covers(document.date(source.dateField)))
            return std::nullopt;
        // An xBase date is stored at a fixed width with the year first, so text order is date
        // order, and the number decides within a day.
        return std::string(document.raw(source.dateField)).append(number);
    };
    forEachSorted(company.table(source.table), keyOf, [&](const Row &document) {
        const std::string_view number = document.text(source.numberField);
        // Clears what the previous document left, so it must come before the columns set below.
        table.beginWith(document);
        table.set("bill_ref", number);
        // Set explicitly because beginWith matches columns to fields by name, and orders keep
        // their number in SONUM or PONUM.
        table.set("docnum", number);
        table.set("docdat", document.text(source.dateField));
        if (source.side)
            setTradeColumns(company, *source.side, document, number, table);
        visit(document);
    });
}

std::vector<Record> itemLinesOf(const Row &document, const DocumentSource &source, const Table &lineTable)
{
    std::vector<Record> lines = lineTable.findAll({{source.numberField, document.text(source.numberField)}});
    std::erase_if(lines, [&](const Row &line) {
        // A sale and a purchase can bear the same hand-typed number.
        const std::string_view party = line.text("PEOPLE");
        // Lines that name no party are kept, as are those of a source without a side.
        const bool isAnothers = source.side && !party.empty() && party != document.text(source.side->codeField);
        const bool isPartOfSet = !line.text("PSTKCOD").empty();
        return isAnothers || isPartOfSet;
    });
    std::ranges::sort(lines, {}, [](const Row &line) { return std::pair(line.number("SEQNUM"), line.recordNumber()); });
    return lines;
}

void writeLines(ExportTable &table, const std::vector<Record> &lines, const std::function<void(const Row &)> &setLine)
{
    if (lines.empty())
        table.write();
    for (const Record &line : lines) {
        setLine(line);
        table.write();
        // The table still holds the totals after a write. With two lines and a net value of
        // 100.00, leaving it would make the column sum to 200.00.
        for (const char *total : {"netval", "vatamt", "netamt"})
            table.set(total, {});
    }
}

} // namespace books
