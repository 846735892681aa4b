// Documents whose lines are amounts: settlements, other income and expense, deposits and journal vouchers.
#include "engine/books/exports/documents.h"
#include "engine/books/exports/exports.h"

namespace books {

namespace {

/// What Express puts before a cheque's or a transfer's number to name the method of payment.
constexpr std::size_t methodPrefixLength = 2;

// Exports one side's settlements, with one line for each bill settled. The side supplies both the
// table of the bills and the field with the amount paid, so receipts and payments share this code.
// The table comes by value because each caller builds it in place from its own column list.
void exportSettlements(Company &company, const Side &side, const ExportFilter &filter, ExportTable table)
{
    forEachDocument(company, documentsOf(side, rectyp::settlement), filter, table, [&](const Row &document) {
        // A bill points to its settlement through RCPNUM, so the settlement's own DOCNUM is the
        // search key here, while the DOCNUM of the row found is the bill's number.
        const auto bills = company.table(side.settledTable).findAll({{"RCPNUM", document.text("DOCNUM")}});
        writeLines(table, bills, [&](const Row &bill) {
            table.set("bill_docnum", bill.text("DOCNUM"));
            table.set("payamt", amountText(bill, side.paidField));
        });
    });
}

// Works from the weakest answer to the strongest: the document counts as paid in cash until a
// cheque row and then a bank movement are found. Each early return leaves the columns set so far
// as they are.
void setPayment(Company &company, const Side &side, std::string_view number, ExportTable &table)
{
    // Set before the first return, so a document with no row in the cheque table, or with one that
    // has no bank movement, still goes out as CASH.
    table.set("pay_type", "CASH");
    const auto link = company.table(side.chequeTable).find({{"RCPNUM", number}});
    if (!link)
        return;
    const std::string_view cheque = link->text("CHQNUM");
    const Table &movements = company.table("BKTRN");
    // Two banks can issue the same number, and one cheque can pay several documents.
    auto movement = movements.find({{"CHQNUM", cheque}, {"VOUCHER", number}});
    // The movement that also names this document is preferred. When the cheque was entered under
    // another document's voucher, the number alone has to do, and the first movement with it is
    // taken.
    if (!movement)
        movement = movements.find({{"CHQNUM", cheque}});
    if (!movement)
        return;
    // Only the first letter of the type decides: one that starts with Q is a cheque, and anything
    // else, an empty type included, is a transfer.
    table.set("pay_type", movement->text("BKTRNTYP").starts_with('Q') ? "CHEQUE" : "TRANSFER");
    table.set("bnkacc", movement->text("BNKACC"));
    // A transfer without a number of its own goes by the document's.
    if (cheque != number)
        table.set("chqnum", cheque.substr(std::min(methodPrefixLength, cheque.size())));
    // The cut above drops the two-character prefix, so "QR00123" gives "00123". A number of one
    // character gives an empty text; without the min, substr would throw on it.
    table.set("chqdat", movement->text("CHQDAT"));
}

// The amount withheld comes from the document itself, so it is exported even when ISTAX has no row
// for it. Rate, type and description exist only in ISTAX, which refers to the document by REFNUM.
void setWithholding(Company &company, const Row &document, ExportTable &table)
{
    table.set("wht_amt", amountText(document, "TAX"));
    if (const auto tax = company.table("ISTAX").find({{"REFNUM", document.text("DOCNUM")}})) {
        table.set("wht_rate", decimalText(tax->number("TAXRAT"), 0));
        table.set("wht_type", tax->text("TAXTYP"));
        table.set("wht_desc", tax->text("TAXDES"));
    }
}

// Shared by other income, other expense and deposits, which differ in their source and columns.
// The setters fill the same names for all four, so they also set columns that a caller did not
// list, such as wht_rate for other income. ExportTable::set has to accept that.
void exportCashDocuments(Company &company, const DocumentSource &source, const ExportFilter &filter,
                         const std::string &columns, const ExportSink &sink)
{
    ExportTable table(columns + " vat_mode party_name netval vatamt netamt", sink);
    forEachDocument(company, source, filter, table, [&](const Row &document) {
        // Payment and tax belong to the document, so they are looked up once, ahead of its lines,
        // and not again for each line.
        setPayment(company, *source.side, document.text("DOCNUM"), table);
        setWithholding(company, document, table);
        writeLines(table, itemLinesOf(document, source, company.table("STCRD")), [&](const Row &line) {
            table.set("stkcod", line.text("STKCOD"));
            table.set("stkdes", line.text("STKDES"));
            // The same text goes to two columns because the layouts name it differently: stkdes
            // for other income and expense, descrp for deposits.
            table.set("descrp", line.text("STKDES"));
            table.set("amount", amountText(line, "TRNVAL"));
        });
    });
}

} // namespace

void exportReceipts(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    exportSettlements(company, customers, filter,
                      {"bill_ref docnum docdat cuscod slmcod bill_docnum payamt party_name netamt", sink});
}

void exportPayments(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    exportSettlements(company, suppliers, filter,
                      {"bill_ref docnum docdat supcod bill_docnum payamt party_name netamt", sink});
}

void exportOtherExpenses(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    exportCashDocuments(company, documentsOf(suppliers, rectyp::other), filter,
                        "bill_ref docnum docdat supcod refnum depcod pay_type bnkacc chqnum chqdat "
                        "wht_rate wht_type wht_desc remark stkcod stkdes amount wht_amt",
                        sink);
}

void exportOtherIncome(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    exportCashDocuments(company, documentsOf(customers, rectyp::other), filter,
                        "bill_ref docnum docdat cuscod slmcod depcod pay_type bnkacc chqnum chqdat "
                        "wht_amt remark stkcod stkdes amount",
                        sink);
}

void exportDepositsPaid(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    exportCashDocuments(company, documentsOf(suppliers, rectyp::deposit), filter,
                        "bill_ref docnum docdat supcod refnum depcod pay_type bnkacc chqnum chqdat "
                        "wht_rate wht_type descrp amount wht_amt wht_desc",
                        sink);
}

void exportDepositsReceived(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    exportCashDocuments(company, documentsOf(customers, rectyp::deposit), filter,
                        "bill_ref docnum docdat cuscod slmcod depcod pay_type bnkacc chqnum chqdat "
                        "wht_amt descrp amount",
                        sink);
}

// The vouchers that other documents have made are left out: imported again, they would be posted twice.
void exportJournal(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    ExportTable table("bill_ref voucher voudat refnum descrp accnum depcod line_descrp debit credit", sink);
    // The last two values restrict the source to vouchers whose SRCJNL is GL, the mark that
    // commitJournal gives to vouchers of its own.
    forEachDocument(company, {"GLJNL", "VOUCHER", "VOUDAT", "SRCJNL", "GL"}, filter, table, [&](const Row &voucher) {
        writeLines(table, company.table("GLJNLIT").findAll({{"VOUCHER", voucher.text("VOUCHER")}}),
                   [&](const Row &line) {
                       // TRNTYP is "1" for a credit, as writeVoucher stores it. Any other value is
                       // taken as a debit.
                       const bool isCredit = line.text("TRNTYP") == "1";
                       table.set("accnum", line.text("ACCNUM"));
                       table.set("depcod", line.text("DEPCOD"));
                       table.set("line_descrp", line.text("DESCRP"));
                       table.set(isCredit ? "credit" : "debit", amountText(line, "AMOUNT"));
                       // Both columns are set on each line, so no amount of the line before can
                       // remain. A credit line gets its amount in credit and 0.00 in debit.
                       table.set(isCredit ? "debit" : "credit", "0.00");
                   });
    });
}

} // namespace books
