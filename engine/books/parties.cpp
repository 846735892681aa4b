/*
 * Looks up customers and suppliers, keeps their balances and fills in the party's part of document
 * headers. A Side supplies the table and column names, so the same code serves both. countDocument
 * changes the master record and the balance row together, while addPaid changes only the header it
 * is given and leaves saving it to the caller.
 */
#include "engine/books/parties.h"

#include "engine/books/refusal.h"

#include <algorithm>

namespace books {

namespace {

// Ties a document type to its column series in the balance table, which differs between customers
// and suppliers.
struct Series {
    std::string_view type;
    const char *ofCustomers;
    const char *ofSuppliers;
    /// What it does to the debt.
    int sign;
};

// A type without a row here, such as rectyp::debitNote, is not counted at all. Cash has sign 0: it
// shows in its column but leaves the debt alone.
constexpr Series allSeries[] = {
    {rectyp::cash, "HS", "HP", 0},
    {rectyp::credit, "IV", "RR", 1},
    {rectyp::creditNote, "SR", "GR", -1},
    {rectyp::settlement, "RE", "PS", -1},
};

} // namespace

Record requireParty(Company &company, const Side &side, std::string_view code)
{
    auto party = findByCode(company.table(side.partyTable), side.codeField, code);
    if (!party)
        throw Refusal("PARTY_NOT_FOUND", "ไม่พบรหัส{} \"{}\" ใน {}", {thai(side.partyWord), code, side.partyTable});
    return std::move(*party);
}

// Unlike requireParty this does not refuse a missing code; the caller gets empty fields instead.
Record partyOf(Company &company, const Side &side, const Row &header)
{
    const Table &parties = company.table(side.partyTable);
    return findByCode(parties, side.codeField, header.text(side.codeField)).value_or(parties.blank());
}

std::string fullName(const Side &side, const Row &party)
{
    return joined({party.trimmed("PRENAM"), party.trimmed(side.nameField)});
}

std::string addressOf(const Row &party)
{
    return joined({party.trimmed("ADDR01"), party.trimmed("ADDR02"), party.trimmed("ADDR03"), party.trimmed("ZIPCOD")});
}

Record balancesOf(Company &company, const Side &side, std::string_view code)
{
    const Table &table = company.table(side.balanceTable);
    if (auto row = table.find({{side.codeField, code}}))
        return std::move(*row);
    return table.blank().setText(side.codeField, code);
}

// A credit note of 100 counted in lowers BALANCE by 100 and raises its "SR" or "GR" column by 100.
// With `sign` -1 both steps are reversed.
void countDocument(Company &company, const Side &side, const Row &header, Period period, int sign)
{
    const std::string_view type = header.text("RECTYP");
    const Series *series = std::ranges::find(allSeries, type, &Series::type);
    if (series == std::end(allSeries))
        return;
    const Satang amount = sign * amountOf(header, "NETAMT");

    Record party = requireParty(company, side, header.text(side.codeField));
    addAmount(party, "BALANCE", series->sign * amount);
    // The last bill date only moves forward, and only for documents counted in that do not reduce
    // the debt. Counting one out leaves the date as it is.
    if (sign > 0 && series->sign >= 0)
        party.setDate(side.lastBillField, std::max(party.date(side.lastBillField), header.date("DOCDAT")));
    company.table(side.partyTable).update(party);

    // The row may be new, as balancesOf returns one that is not yet in the table, hence save and
    // not update.
    Record balances = balancesOf(company, side, party.text(side.codeField));
    addAmount(balances, period.column(side.direction > 0 ? series->ofCustomers : series->ofSuppliers), amount);
    save(company.table(side.balanceTable), balances);
}

void setParty(Record &header, const Side &side, const Row &party, const Heading &heading)
{
    // Zero days are accepted; only a negative term is refused.
    if (heading.creditDays < 0)
        throw Refusal("BAD_NUMBER", "เครดิต (PAYTRM) ต้องไม่ติดลบ");
    // The heading's salesman goes before the party's own, which serves only where the heading
    // names none.
    header.setText(side.codeField, party.text(side.codeField))
        .setText("SLMCOD", heading.salesman.empty() ? party.text("SLMCOD") : heading.salesman)
        .setText("AREACOD", party.text("AREACOD"))
        .setNumber("ORGNUM", party.number("ORGNUM"))
        .setText("REFNUM", heading.reference)
        .setTextCut("YOUREF", heading.theirOrder)
        .setNumber("PAYTRM", heading.creditDays);
}

Record newPartyHeader(const Draft &draft, const Side &side, const Row &party, std::string_view type,
                      std::size_t lineCount)
{
    const Heading &heading = draft.heading;
    // Only the table is given, so the Register keeps its default columns DOCNUM and DOCDAT.
    Record header = newHeader(draft, {side.documentTable}, lineCount);
    setParty(header, side, party, heading);
    // Only a credit document gets its credit days: 30 days from 1 March fall due on 31 March. The
    // other types are due on the document's date.
    header.setText("RECTYP", type)
        .setDate("DUEDAT", common::addDays(heading.date, type == rectyp::credit ? heading.creditDays : 0))
        .setText("BILNUM", "~");
    return header;
}

void addPaid(Record &header, const Side &side, Satang amount, Date day)
{
    // Paying 300 of a remaining 1000 leaves REMAMT 700 and CMPLAPP "N". A negative amount takes a
    // payment back, and then the completion date is cleared again.
    addAmount(header, side.paidField, amount);
    addAmount(header, "REMAMT", -amount);
    const bool complete = amountOf(header, "REMAMT") == 0;
    header.setText("CMPLAPP", complete ? "Y" : "N").setDate("CMPLDAT", complete ? std::optional(day) : std::nullopt);
}

Satang outstanding(const Row &header)
{
    const std::string_view type = header.text("RECTYP");
    // Cash sales, credit notes and settlements are no debt and give 0, whatever their REMAMT says.
    // A negative remainder gives 0 too.
    const bool isDebt = type == rectyp::credit || type == rectyp::debitNote || type == rectyp::other;
    return isDebt && !isCancelled(header) ? std::max<Satang>(amountOf(header, "REMAMT"), 0) : 0;
}

bool isVatDueOnPayment(const Row &bill)
{
    return bill.text("SRV_VATTYP") == "2" && amountOf(bill, "VATAMT") != 0;
}

void writeRemark(const Draft &draft)
{
    if (draft.heading.remark.empty())
        return;
    Table &remarks = draft.company.table("ARTRNRM");
    remarks.append(remarks.blank()
                       .setText("DOCNUM", draft.number)
                       .setText("SEQNUM", "@1")
                       .setTextCut("REMARK", draft.heading.remark));
}

} // namespace books
