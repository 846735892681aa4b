// The documents that can be written into a company, and cancelled again. A commit gives the document's number.
// Each checks what it is given and throws Refusal; the caller's savepoint takes back what was begun.
#pragma once

#include "engine/books/company.h"

#include <vector>

namespace books {

struct Heading {
    /// Of the book that the document goes into.
    std::string prefix;
    /// Empty for the book's next number.
    std::string number;
    Date date;
    std::string party;
    std::string department;
    std::string salesman;
    /// The supplier's own invoice number.
    std::string reference;
    std::string theirOrder;
    std::string remark;
    int creditDays = 0;
    bool movesStock = true;
    bool postsVoucher = false;
};

struct Totals {
    /// The sum of the lines.
    Satang amount = 0;
    Satang discount = 0;
    /// Without VAT.
    Satang netValue = 0;
    Satang vat = 0;
    /// With VAT.
    Satang netAmount = 0;
    double vatRate = 0;
};

struct ItemLine {
    std::string code;
    /// Empty for the product's own.
    std::string description;
    std::string warehouse;
    double quantity = 1;
    /// Base units in one unit of the quantity.
    double factor = 1;
    double price = 0;
    Satang discount = 0;
    Satang value = 0;
    /// The line's share of the document's net value.
    Satang netValue = 0;
};

struct Document {
    Heading heading;
    Totals totals;
    std::vector<ItemLine> lines;
};

struct Payment {
    enum class Method { Cash, Transfer, Cheque };

    Method method = Method::Cash;
    std::string bankAccount;
    std::string chequeNumber;
    /// None for the document's date.
    std::optional<Date> date;
};

struct Withholding {
    Satang tax = 0;
    double rate = 0;
    /// S03 or S53, for example.
    std::string form = "S53";
    std::string condition = "1";
    std::string description;
};

enum class BillKind { Sale, Purchase, CreditNote };
std::string commitBill(Company &company, BillKind kind, const Document &bill);
std::string cancelBill(Company &company, BillKind kind, std::string_view number);

/// Documents that are paid on the spot.
enum class CashKind { OtherIncome, OtherExpense, DepositReceived, DepositPaid };
std::string commitCashDocument(Company &company, CashKind kind, const Document &document, const Payment &payment,
                               const Withholding &withholding);
std::string cancelCashDocument(Company &company, CashKind kind, std::string_view number);

struct SettledBill {
    std::string number;
    Satang amount = 0;
};

enum class SettlementKind { Receipt, Payment };
std::string commitSettlement(Company &company, SettlementKind kind, const Heading &heading,
                             const std::vector<SettledBill> &bills, const Payment &payment = {});

enum class OrderKind { PurchaseOrder, SalesOrder, Quotation };
std::string commitOrder(Company &company, OrderKind kind, const Document &order, std::optional<Date> delivery);
std::string cancelOrder(Company &company, OrderKind kind, std::string_view number);

/// Quantities are signed.
std::string commitAdjustment(Company &company, const Heading &heading, const std::vector<ItemLine> &lines);
std::string cancelAdjustment(Company &company, std::string_view number);

struct VoucherLine {
    std::string account;
    /// A debit is positive, a credit negative.
    Satang amount = 0;
    std::string department;
    std::string description;
};

/// The heading's remark is the voucher's text. `journalType` holds where the book names none.
std::string commitJournal(Company &company, const Heading &heading, std::vector<VoucherLine> lines,
                          std::string_view journalType = "00");
std::string cancelJournal(Company &company, std::string_view number);

} // namespace books
