/*
 * Records how a document was paid and undoes that when the document is cancelled. Cash touches
 * only the header and the voucher. A cheque or transfer also gets a row in BKTRN and a link row in
 * the side's cheque table, both bearing the document's number, by which takeBackPayment finds them
 * again.
 */
#include "engine/books/payments.h"

#include "engine/books/parties.h"
#include "engine/books/refusal.h"

#include <algorithm>

namespace books {

namespace {

// What a bank movement of one direction and method is written with, and the ledger role it is
// posted to.
struct Movement {
    int direction;
    Payment::Method method;
    std::string_view type;
    /// Stands before the cheque's or the transfer's own number.
    std::string_view prefix;
    /// CHQSTAT of a new movement.
    std::string_view state;
    Role role;
};

// recordPayment uses the matching row without a check for none, so each method other than cash
// needs a row for both directions.
constexpr Movement movements[] = {
    {1, Payment::Method::Transfer, "bR", "VS", "10", Role::Bank},
    {-1, Payment::Method::Transfer, "bP", "TA", "10", Role::Bank},
    {1, Payment::Method::Cheque, "QR", "QR", "00", Role::ChequesReceived},
    {-1, Payment::Method::Cheque, "QP", "QP", "05", Role::ChequesIssued},
};

// Only a cheque may leave the bank account empty. A transfer is always looked up, so the result is
// empty for cheques alone.
std::optional<Record> bankAccountOf(Company &company, const Payment &payment)
{
    if (payment.method == Payment::Method::Cheque && payment.bankAccount.empty())
        return std::nullopt;
    auto account = findByCode(company.table("BKMAS"), "BNKACC", payment.bankAccount);
    if (!account)
        throw Refusal("BANK_NOT_FOUND", "ไม่พบบัญชีธนาคาร \"{}\" ใน BKMAS", {payment.bankAccount});
    return account;
}

} // namespace

void recordPayment(const Draft &draft, const Side &side, const Row &party, Record &header, const Payment &payment,
                   Satang amount, Voucher &voucher)
{
    if (payment.method == Payment::Method::Cash) {
        setAmount(header, side.cashField, amount);
        // The side's direction gives the sign: 500 received adds 500 to cash, 500 paid out adds
        // -500.
        voucher.add(side.direction * amount, Role::Cash);
        return;
    }

    const bool isTransfer = payment.method == Payment::Method::Transfer;
    if (!isTransfer && payment.chequeNumber.empty())
        throw Refusal("MISSING_VALUE", "ไม่ได้ระบุเลขที่เช็ค (CHQNUM)");
    Company &company = draft.company;
    const auto bank = bankAccountOf(company, payment);
    const Movement &movement = *std::ranges::find_if(movements, [&](const Movement &candidate) {
        return candidate.direction == side.direction && candidate.method == payment.method;
    });
    // A customer's transfer numbered 123 is kept as "VS123". A transfer without a number takes the
    // document's own, with no prefix; a cheque without one was refused above.
    const std::string number =
        payment.chequeNumber.empty() ? draft.number : std::string(movement.prefix) + payment.chequeNumber;
    const Date day = payment.date.value_or(draft.heading.date);

    Record row = company.table("BKTRN").blank();
    // TRNDAT and CHQDAT follow the payment's own date, GETDAT the document's. PAYINDAT stays empty
    // for a cheque. VOUCHER must hold the document's number, since the cancellation searches by
    // it.
    row.setText("BKTRNTYP", movement.type)
        .setDate("TRNDAT", day)
        .setText("CHQNUM", number)
        .setDate("CHQDAT", day)
        .setText("CUSCOD", party.text(side.codeField))
        .setTextCut("NAME", fullName(side, party))
        .setText("DEPCOD", draft.department)
        .setText("POSTGL", header.text("POSTGL"))
        .setDate("GETDAT", draft.heading.date)
        .setDate("PAYINDAT", isTransfer ? std::optional(day) : std::nullopt)
        .setText("CMPLAPP", "Y")
        .setText("CHQSTAT", movement.state)
        .setText("BNKACC", bank ? bank->text("BNKACC") : "")
        .setText("JNLTRNTYP", side.direction > 0 ? "0" : "1")
        .setTextCut("REMARK", draft.heading.remark)
        .setText("REFNUM", draft.heading.reference)
        .setText("VOUCHER", draft.number);
    setAmount(row, "AMOUNT", amount);
    setAmount(row, "NETAMT", amount);
    // Signing follows the last change to the row and precedes append, so that what it sets is
    // stored too.
    company.sign(row);
    company.table("BKTRN").append(row);

    Record link = company.table(side.chequeTable).blank();
    setAmount(link.setText("RCPNUM", draft.number).setText("CHQNUM", number), side.paidField, amount);
    company.table(side.chequeTable).append(link);

    // Transfers are noted in this field as well. takeBackPayment relies on that: a zero here means
    // to it that there is no bank movement to remove.
    setAmount(header, side.chequeField, amount);
    if (isTransfer)
        setAmount(header, "CHQPAS", amount);
    // A transfer is posted with its bank record, which is certain to be there; a cheque passes
    // none, even when it names an account.
    voucher.add(side.direction * amount, movement.role, {{isTransfer ? &*bank : nullptr, "ACCNUM"}});
}

void takeBackPayment(Company &company, const Side &side, const Cancellation &document)
{
    if (amountOf(document.header, side.chequeField) == 0)
        return;
    Table &bankBook = company.table("BKTRN");
    for (const Movement &movement : movements) {
        if (movement.direction != side.direction)
            continue;
        for (const Record &row : bankBook.findAll({{"BKTRNTYP", movement.type}, {"VOUCHER", document.number}})) {
            // A cheque may go only while it is still in the state it was written with, "00"
            // received or "05" issued. Transfers are removed without this test.
            if (movement.method == Payment::Method::Cheque && row.text("CHQSTAT") != movement.state)
                throw Refusal("DOC_SETTLED", "เช็ค \"{}\" ของเอกสารนี้ถูกนำฝากหรือผ่านบัญชีแล้ว ยกเลิกไม่ได้",
                              {row.text("CHQNUM")});
            bankBook.remove(row);
        }
    }
    // The links go last, so a refused cheque leaves them all in place.
    Table &links = company.table(side.chequeTable);
    for (const Record &link : links.findAll({{"RCPNUM", document.number}}))
        links.remove(link);
}

} // namespace books
