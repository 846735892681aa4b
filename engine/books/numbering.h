// Where the number of each kind of document must be free, and the books that number it. The commits and the check
// before them read this one table, so that the check refuses a number exactly where a commit would.
#pragma once

#include "engine/books/company.h"

#include <functional>

namespace books {

/// Where the documents of a kind are kept.
struct Register {
    const char *table;
    const char *numberField = "DOCNUM";
    const char *dateField = "DOCDAT";
};

struct Numbering {
    /// The blank-separated DOCTYP of the books in ISRUN that may number it; empty for a record that is numbered by
    /// hand.
    std::string_view bookTypes;
    Register home;
    /// Another register that takes the document's number: the stock card of its lines.
    const Register *alongside = nullptr;
    /// A voucher that the document posts takes its number, and a book's number passes over the numbers of vouchers:
    /// lines and vouchers of all modules are told apart by their number alone. A typed number may still be that of a
    /// voucher which was keyed separately, as long as the document brings none of its own.
    bool sharesVoucherNumbers = false;
    /// Of a tax record, the field (its side of the VAT book, the form of its certificate) within whose value the number
    /// must be free. Such a number is looked for in capitals only, as it is kept; a document's as typed too.
    const char *kindField = nullptr;
};

namespace numbering {

inline constexpr Register stockCard{"STCRD"};
inline constexpr Register vouchers{"GLJNL", "VOUCHER", "VOUDAT"};

inline constexpr Numbering sales{"IV HS CS IN", {"ARTRN"}, &stockCard, true};
inline constexpr Numbering purchases{"RR HP PU", {"APTRN"}, &stockCard, true};
inline constexpr Numbering creditNotes{"SR SL CN", {"ARTRN"}, &stockCard, true};
inline constexpr Numbering receipts{"RE RT RC", {"ARTRN"}, &stockCard, true};
inline constexpr Numbering payments{"PS PV PA", {"APTRN"}, &stockCard, true};
inline constexpr Numbering otherIncome{"OI OT", {"ARTRN"}, &stockCard, true};
inline constexpr Numbering otherExpenses{"OE ON", {"APTRN"}, &stockCard, true};
inline constexpr Numbering depositsReceived{"AI", {"ARTRN"}, &stockCard, true};
inline constexpr Numbering depositsPaid{"AE", {"APTRN"}, &stockCard, true};
inline constexpr Numbering purchaseOrders{"PO PB", {"POPR", "PONUM", "PODAT"}};
inline constexpr Numbering salesOrders{"SO", {"OESO", "SONUM", "SODAT"}};
inline constexpr Numbering quotations{"QT QU QB QD", {"OESO", "SONUM", "SODAT"}};
inline constexpr Numbering adjustments{"JU AJ", {"STTRN"}, &stockCard};
inline constexpr Numbering journal{"GL", vouchers};
inline constexpr Numbering vatRecords{{}, {"ISVAT"}, nullptr, false, "VATREC"};
inline constexpr Numbering withholdingRecords{{}, {"ISTAX", "TAXNUM", "TAXDAT"}, nullptr, false, "TAXTYP"};

} // namespace numbering

/// The book of one of the numbering's types under the prefix, as typed or in capitals.
std::optional<Record> findBook(Company &company, std::string_view prefix, const Numbering &numbering);

/// The spellings under which a typed number is looked for: in capitals, as it is kept, and as typed.
std::vector<std::string> spellingsOf(const Numbering &numbering, std::string_view typed);

/// The table that holds a typed number where the commit must find it free, or null. A voucher holds it only for a
/// document that posts one. `kind` is that of a tax record, in capitals.
const char *holderOfTypedNumber(Company &company, const Numbering &numbering, std::string_view typed, bool postsVoucher,
                                std::string_view kind = {});

/// Whether a number that a book would give is held already.
bool isTakenForBook(Company &company, const Numbering &numbering, std::string_view number);

struct BookNumber {
    std::string number;
    /// What the book's running number becomes.
    std::string nextRunning;
};

/// The running number that the book gives next.
std::string runningOf(const Row &book);

/// The book's number at `running`, or past it where `isTaken` holds that one.
BookNumber bookNumber(const Row &book, std::string running, const std::function<bool(std::string_view)> &isTaken);

} // namespace books
