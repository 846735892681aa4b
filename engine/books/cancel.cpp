/*
 * Cancels a document of the customers' or the suppliers' side, with the Side supplying the tables
 * and fields. The checks all run before the first reversal, so a refused document keeps its stock,
 * taxes and voucher. Then each thing the document brought with it is taken back in turn, its
 * amounts are set to 0 and its header is marked cancelled.
 */
#include "engine/books/cancel.h"

#include "engine/books/parties.h"
#include "engine/books/payments.h"
#include "engine/books/refusal.h"
#include "engine/books/stock.h"
#include "engine/books/taxes.h"

namespace books {

namespace {

bool isSettled(Company &company, const Side &side, const Cancellation &document)
{
    const Row &header = document.header;
    // The paid amount tells of a later settlement only for a document on account; a cash bill or
    // cash document is paid from the moment it is committed.
    const bool isOnAccount = header.text("RECTYP") == rectyp::credit || header.text("RECTYP") == rectyp::creditNote;
    const Table &settled = company.table(side.settledTable);
    return header.text("DOCSTAT") == "M" || (isOnAccount && amountOf(header, side.paidField) != 0) ||
           settled.contains({{"DOCNUM", document.number}}) || settled.contains({{"RCPNUM", document.number}});
}

/// Express can tie a document to others in ways that we never write, and so cannot undo.
bool isTiedToOthers(const Row &header)
{
    // A BILNUM of "~" ties the document to nothing, just like a blank one.
    return header.trimmed("NXTSEQ") == "-1" || amountOf(header, "ADVAMT") != 0 || !header.text("SONUM").empty() ||
           !header.text("PONUM").empty() || !(header.text("BILNUM").empty() || header.text("BILNUM") == "~");
}

/// A sale and a purchase can bear one hand-typed number, and their lines and vouchers are known by that alone.
bool isAlsoOnOtherSide(Company &company, const Side &side, std::string_view number)
{
    // A positive direction is the customers' side.
    const Side &other = side.direction > 0 ? suppliers : customers;
    return company.table(other.documentTable).contains({{"DOCNUM", number}});
}

} // namespace

std::string cancelPartyDocument(Company &company, const Side &side, std::string_view types, std::string_view number)
{
    Cancellation document = beginCancellation(company, {side.documentTable}, number);
    requireType(document, "RECTYP", types);
    if (isAlsoOnOtherSide(company, side, document.number))
        throw Refusal("AMBIGUOUS_DOCNUM", "เลขที่ \"{}\" มีทั้งใน ARTRN และ APTRN กรุณายกเลิกใน Express", {number});
    if (isSettled(company, side, document))
        throw Refusal("DOC_SETTLED", "เอกสารเลขที่ \"{}\" ถูกนำไปรับ/จ่ายชำระเงินแล้ว ยกเลิกไม่ได้", {number});
    if (isTiedToOthers(document.header))
        throw Refusal("DOC_LINKED",
                      "เอกสารเลขที่ \"{}\" เป็นยอดยกมา หรือผูกกับใบวางบิล ใบสั่งซื้อขาย หรือเงินมัดจำ กรุณายกเลิกใน Express", {number});

    takeBackStock(company, document);
    takeBackTaxes(company, side, document);
    takeBackPayment(company, side, document);
    takeBackVoucher(company, document.number);
    countDocument(company, side, document.header, document.period, -1);

    // Zeroed only now, because the steps above are handed the document with its amounts in place.
    // ADVAMT needs no reset: isTiedToOthers has refused any document where it is not 0.
    for (const char *field : {"REMAMT", side.paidField, side.cashField, side.chequeField, "CHQPAS", "TAX"})
        setAmount(document.header, field, 0);
    markCancelled(company, document.header.setText("CMPLAPP", "Y"));
    return document.number;
}

} // namespace books
