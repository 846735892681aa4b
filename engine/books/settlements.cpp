// Receipts and payments against their bills.
#include "engine/books/parties.h"
#include "engine/books/payments.h"
#include "engine/books/refusal.h"

namespace books {

namespace {

// Applies one line of the settlement to its bill. The refusals all come before this bill's first
// write.
void settle(const Draft &draft, const Side &side, const Row &party, const SettledBill &paid)
{
    Company &company = draft.company;
    // Read afresh for each line, so a bill listed twice is checked against what the first line
    // left: with 1000 open, 700 and then 400 is refused, as only 300 remains.
    Record bill = onlyRowOf(company, {side.documentTable}, paid.number);
    if (bill.text(side.codeField) != party.text(side.codeField))
        throw Refusal("WRONG_PARTY", "บิลเลขที่ \"{}\" เป็นของ{} \"{}\" ไม่ใช่ \"{}\"",
                      {paid.number, thai(side.partyWord), bill.text(side.codeField), party.text(side.codeField)});
    // A negative amount would pass the overpayment test below, so it has to be refused here.
    if (paid.amount <= 0)
        throw Refusal("BAD_AMOUNT", "ยอดชำระของบิลเลขที่ \"{}\" ต้องมากกว่า 0", {paid.number});
    if (isCancelled(bill))
        throw Refusal("BILL_CANCELLED", "บิลเลขที่ \"{}\" ถูกยกเลิกแล้ว จึงชำระไม่ได้", {paid.number});
    if (paid.amount > outstanding(bill))
        throw Refusal("OVERPAYMENT", "ยอดชำระ {} เกินยอดค้างชำระ {} ของบิลเลขที่ \"{}\"",
                      {common::formatSatang(paid.amount), common::formatSatang(outstanding(bill)), paid.number});
    if (isVatDueOnPayment(bill))
        throw Refusal("VAT_DUE_ON_PAYMENT", "บิลเลขที่ \"{}\" ต้องออกใบกำกับภาษีเมื่อชำระเงิน กรุณาตัดชำระใน Express",
                      {paid.number});
    addPaid(bill, side, paid.amount, draft.heading.date);
    company.table(side.documentTable).update(bill);

    Table &settled = company.table(side.settledTable);
    // A bill paid by two lines of the same document keeps one row: 700 and then 200 add up to 900
    // in it.
    auto item = settled.find({{"RCPNUM", draft.number}, {"DOCNUM", bill.text("DOCNUM")}});
    if (!item)
        item = settled.blank()
                   .setText("RCPNUM", draft.number)
                   .setText("DOCNUM", bill.text("DOCNUM"))
                   .setText("RECTYP", bill.text("RECTYP"));
    addAmount(*item, side.paidField, paid.amount);
    save(settled, *item);
}

} // namespace

std::string commitSettlement(Company &company, SettlementKind kind, const Heading &heading,
                             const std::vector<SettledBill> &bills, const Payment &payment)
{
    const bool isReceipt = kind == SettlementKind::Receipt;
    const Side &side = isReceipt ? customers : suppliers;
    // The party is looked up before beginDocument, so a refusal here comes before a document is
    // begun.
    const Record party = requireParty(company, side, heading.party);
    const Draft draft = beginDocument(company, heading, isReceipt ? numbering::receipts : numbering::payments);
    Record header = newPartyHeader(draft, side, party, rectyp::settlement, bills.size());

    // The total is built from the bills themselves, each of which settle has accepted as above
    // zero; an empty list leaves it at 0.
    Satang total = 0;
    for (const SettledBill &bill : bills) {
        settle(draft, side, party, bill);
        total += bill.amount;
    }
    setTotals(header, {.amount = total, .netValue = total, .netAmount = total});
    // REMAMT gets the full total before addPaid is called with the same sum, so the settlement's
    // own header goes through the same step as the bills it pays.
    setAmount(header, "REMAMT", total);
    addPaid(header, side, total, heading.date);
    setAmount(header, side.settledField, total);

    Voucher voucher(draft);
    recordPayment(draft, side, party, header, payment, total, voucher);
    // recordPayment has already been given this voucher for the money; this line enters the whole
    // total against the party's debt account, with the sign opposite to the side's direction.
    voucher.add(-side.direction * total, side.debtRole, {{&party, "ACCNUM"}});
    voucher.post(isReceipt ? "02" : "01",
                 joined({thai(isReceipt ? "รับชำระหนี้จาก" : "จ่ายชำระหนี้ให้"), fullName(side, party)}));

    // The header is stored only after every bill has been accepted and recordPayment has had its
    // turn with it.
    company.table(side.documentTable).append(header);
    countDocument(company, side, header, draft.period, 1);
    return draft.number;
}

} // namespace books
