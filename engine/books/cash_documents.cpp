// Other income, other expense and both deposits: paid on the spot, less any tax withheld.
#include "engine/books/cancel.h"
#include "engine/books/parties.h"
#include "engine/books/payments.h"
#include "engine/books/refusal.h"
#include "engine/books/stock.h"
#include "engine/books/taxes.h"

namespace books {

namespace {

// What sets the kinds of cash document apart; commitCashDocument takes signs and account functions
// from the side's direction.
struct CashRule {
    const Side &side;
    const Numbering &numbering;
    std::string_view type;
    // Used for lines that name a product; a line without a code is written under posopr::none.
    std::string_view operation;
    Role role;
    /// The book's field that overrides the role's account, if there is one.
    const char *bookAccount;
    const char *journalType;
    const char *text;
};

/// In the order of CashKind.
constexpr CashRule rules[] = {
    {customers, numbering::otherIncome, rectyp::other, posopr::none, Role::OtherIncome, nullptr, "02", "รายได้อื่นจาก"},
    {suppliers, numbering::otherExpenses, rectyp::other, posopr::otherExpense, Role::OtherExpense, nullptr, "01",
     "จ่ายค่าใช้จ่ายให้"},
    {customers, numbering::depositsReceived, rectyp::deposit, posopr::none, Role::DepositsReceived, "ACCNUM03", "02",
     "รับมัดจำจาก"},
    {suppliers, numbering::depositsPaid, rectyp::deposit, posopr::none, Role::DepositsPaid, "ACCNUM01", "01",
     "จ่ายมัดจำให้"},
};

// A deposit goes to the account that its book names, whatever the product. Income and expenses go
// by the product, through incomeAccount on the customers' side and expenseAccount on the
// suppliers'.
std::string accountOfLine(const Draft &draft, const CashRule &rule, const Row &product)
{
    if (rule.bookAccount)
        return accountFor(draft.company, rule.role, {{&draft.book, rule.bookAccount}});
    return (rule.side.direction > 0 ? incomeAccount : expenseAccount)(draft, product, rule.role);
}

} // namespace

// Builds one voucher from the lines, VAT, withheld tax and payment, and posts it when all are in.
// Other income of 100.00 with VAT of 7.00 and 3.00 withheld enters -100.00, -7.00 and +3.00, and
// leaves 104.00 for the payment, so the whole comes to 0. On the suppliers' side every sign is
// turned.
std::string commitCashDocument(Company &company, CashKind kind, const Document &document, const Payment &payment,
                               const Withholding &withholding)
{
    const CashRule &rule = rules[static_cast<int>(kind)];
    const Side &side = rule.side;
    const Totals &totals = document.totals;
    checkTotals(document);
    if (totals.netAmount <= 0)
        throw Refusal("BAD_AMOUNT", "จำนวนเงินต้องมากกว่า 0");
    const Record party = requireParty(company, side, document.heading.party);
    const Draft draft = beginDocument(company, document.heading, rule.numbering);

    Record header = newPartyHeader(draft, side, party, rule.type, document.lines.size());
    setTotals(header, totals);
    setAmount(header, "REMAMT", totals.netAmount);
    // Paid in full at once, withheld tax included: with 3.00 withheld from 107.00, the document
    // still counts 107.00 as paid.
    addPaid(header, side, totals.netAmount, draft.heading.date);

    Voucher voucher(draft);
    for (std::size_t position = 0; position < document.lines.size(); ++position) {
        const ItemLine &line = document.lines[position];
        // A line may have no code, for something that is not in STMAS; a blank row then stands in
        // as its product, so the calls below need no special case.
        const Record product = line.code.empty() ? company.table("STMAS").blank() : requireProduct(company, line.code);
        writeStockLine(draft, header, line, product, position, line.code.empty() ? posopr::none : rule.operation);
        // The minus sign credits the lines of income and deposits received, and debits those of
        // expenses and deposits paid.
        voucher.add(-side.direction * line.netValue, [&] { return accountOfLine(draft, rule, product); });
    }

    recordVat(draft, side, party, header);
    voucher.add(-side.direction * totals.vat, side.vatRole);
    recordWithholding(draft, side, party, header, withholding);
    // Tax that a customer withheld is debited as an asset; tax that we withheld from a supplier is
    // credited as a debt.
    voucher.add(side.direction * withholding.tax, side.direction > 0 ? Role::TaxWithheldFromUs : Role::TaxWithheldByUs);
    // Only what is left after the withheld tax changes hands.
    recordPayment(draft, side, party, header, payment, totals.netAmount - withholding.tax, voucher);
    voucher.post(rule.journalType, joined({thai(rule.text), fullName(side, party)}));

    company.table(side.documentTable).append(header);
    writeRemark(draft);
    return draft.number;
}

// The type keeps a deposit from being cancelled as other income, or the reverse, though both lie
// in the same table of their side.
std::string cancelCashDocument(Company &company, CashKind kind, std::string_view number)
{
    const CashRule &rule = rules[static_cast<int>(kind)];
    return cancelPartyDocument(company, rule.side, rule.type, number);
}

} // namespace books
