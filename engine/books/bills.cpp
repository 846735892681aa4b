// Sales, purchases and credit notes: the documents that move stock.
#include "engine/books/cancel.h"
#include "engine/books/parties.h"
#include "engine/books/payments.h"
#include "engine/books/stock.h"
#include "engine/books/taxes.h"

namespace books {

namespace {

// What sets the kinds of bill apart, so that commitBill and cancelBill follow one path for all of
// them.
struct BillRule {
    const Side &side;
    const Numbering &numbering;
    /// RECTYP in a cash book and in any other.
    std::string_view cashType;
    std::string_view creditType;
    std::string_view operation;
    /// 1 where the party is debited.
    int sign;
    const char *journalType;
    const char *text;
};

/// In the order of BillKind.
constexpr BillRule rules[] = {
    {customers, numbering::sales, rectyp::cash, rectyp::credit, posopr::sale, 1, "03", "ขายให้"},
    {suppliers, numbering::purchases, rectyp::cash, rectyp::credit, posopr::purchase, -1, "04", "ซื้อจาก"},
    {customers, numbering::creditNotes, rectyp::creditNote, rectyp::creditNote, posopr::salesReturn, -1, "03",
     "ลดหนี้ให้"},
};

void addLineToVoucher(Voucher &voucher, const Draft &draft, BillKind kind, bool isCash, const Row &product,
                      Satang netValue, std::optional<Satang> perpetualCost)
{
    // For a purchase the cost only decides between the stock and purchases accounts; the amount is
    // the line's net value either way.
    if (kind == BillKind::Purchase) {
        voucher.add(netValue,
                    [&] { return expenseAccount(draft, product, perpetualCost ? Role::Stock : Role::Purchases); });
        return;
    }
    const int sign = kind == BillKind::Sale ? 1 : -1;
    const Role role = kind == BillKind::CreditNote ? Role::SalesReturns : isCash ? Role::CashSales : Role::CreditSales;
    voucher.add(-sign * netValue, [&] { return incomeAccount(draft, product, role); });
    if (perpetualCost) {
        const auto accounts = accountSetOf(draft.company, product);
        // A product without an account set gives a null row, which a Binding allows and which
        // leaves the role's default to apply.
        const Row *set = accounts ? &*accounts : nullptr;
        voucher.add(sign * *perpetualCost, Role::CostOfSales, {{set, "ACCNUM02"}});
        voucher.add(-sign * *perpetualCost, Role::Stock, {{set, "ACCNUM01"}});
    }
}

} // namespace

// Totals and party are checked before beginDocument starts the document. One voucher then gathers
// the party or payment, the lines and the VAT, and is posted once all are in. The header is
// appended near the end, after the steps that work on it.
std::string commitBill(Company &company, BillKind kind, const Document &bill)
{
    const BillRule &rule = rules[static_cast<int>(kind)];
    const Side &side = rule.side;
    const Heading &heading = bill.heading;
    const Satang netAmount = bill.totals.netAmount;
    checkTotals(bill);
    const Record party = requireParty(company, side, heading.party);
    const Draft draft = beginDocument(company, heading, rule.numbering);
    // The book decides whether the bill is paid on the spot, not the caller; its DOCTYP is
    // compared in upper case.
    const bool isCash = isOneOf(upperCased(draft.book.text("DOCTYP")), "HS CS HP");

    Record header = newPartyHeader(draft, side, party, isCash ? rule.cashType : rule.creditType, bill.lines.size());
    setTotals(header, bill.totals);
    setAmount(header, "REMAMT", netAmount);
    // A cash bill starts out paid in full on its own date, any other with 0 paid.
    addPaid(header, side, isCash ? netAmount : 0, heading.date);

    Voucher voucher(draft);
    // A bill on credit enters its net amount to the debt account instead of a payment. For a
    // purchase the book's ACCNUM03 comes before the supplier's own ACCNUM; for the other kinds
    // that first binding is null.
    if (isCash)
        recordPayment(draft, side, party, header, {}, netAmount, voucher);
    else
        voucher.add(rule.sign * netAmount, side.debtRole,
                    {{kind == BillKind::Purchase ? &draft.book : nullptr, "ACCNUM03"}, {&party, "ACCNUM"}});

    // Cost of sales enters the voucher only when the bill moves stock and the company keeps
    // perpetual stock; otherwise the lines post their net value alone.
    const bool isPerpetual = heading.movesStock && company.info().flag("ISPERPETUA");
    for (std::size_t position = 0; position < bill.lines.size(); ++position) {
        const ItemLine &line = bill.lines[position];
        const Record product = requireProduct(company, line.code);
        // The stock line comes first because writing it yields the cost that the voucher line
        // needs.
        const Satang cost =
            writeStockLine(draft, header, line, product, position, heading.movesStock ? rule.operation : posopr::none);
        addLineToVoucher(voucher, draft, kind, isCash, product, line.netValue,
                         isPerpetual && hasStock(product) ? std::optional(cost) : std::nullopt);
    }

    recordVat(draft, side, party, header);
    // Lines and VAT take the sign opposite to the party's, so the voucher balances: a sale of
    // 107.00 is +107.00 to the customer, -100.00 to sales and -7.00 to VAT.
    voucher.add(-rule.sign * bill.totals.vat, side.vatRole);
    voucher.post(rule.journalType, joined({thai(rule.text), fullName(side, party)}));

    company.table(side.documentTable).append(header);
    countDocument(company, side, header, draft.period, 1);
    writeRemark(draft);
    return draft.number;
}

// Takes either RECTYP, since the book chose between them when the bill was written.
std::string cancelBill(Company &company, BillKind kind, std::string_view number)
{
    const BillRule &rule = rules[static_cast<int>(kind)];
    return cancelPartyDocument(company, rule.side, joined({rule.cashType, rule.creditType}), number);
}

} // namespace books
