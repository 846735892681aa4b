// Customers and suppliers are kept in tables that mirror each other. A Side names those of one of the two.
#pragma once

#include "engine/books/accounts.h"

namespace books {

/// RECTYP of ARTRN and APTRN.
namespace rectyp {
inline constexpr std::string_view deposit = "0";
inline constexpr std::string_view cash = "1";
inline constexpr std::string_view credit = "3";
inline constexpr std::string_view debitNote = "4";
inline constexpr std::string_view creditNote = "5";
inline constexpr std::string_view other = "7";
inline constexpr std::string_view settlement = "9";
} // namespace rectyp

struct Side {
    /// 1 where money comes in, -1 where it goes out.
    int direction;
    const char *partyWord;

    const char *partyTable;
    const char *balanceTable;
    const char *documentTable;
    const char *settledTable;
    const char *chequeTable;

    const char *codeField;
    const char *nameField;
    const char *lastBillField;
    const char *paidField;
    const char *cashField;
    const char *chequeField;
    /// The sum of the bills that a settlement pays.
    const char *settledField;

    const char *vatRecord;
    Role debtRole;
    Role vatRole;
};

inline constexpr Side customers{
    .direction = 1,
    .partyWord = "ลูกค้า",
    .partyTable = "ARMAS",
    .balanceTable = "ARBAL",
    .documentTable = "ARTRN",
    .settledTable = "ARRCPIT",
    .chequeTable = "ARRCPCQ",
    .codeField = "CUSCOD",
    .nameField = "CUSNAM",
    .lastBillField = "LASIVC",
    .paidField = "RCVAMT",
    .cashField = "CSHRCV",
    .chequeField = "CHQRCV",
    .settledField = "IVCAMT",
    .vatRecord = "S",
    .debtRole = Role::Receivables,
    .vatRole = Role::OutputVat,
};

inline constexpr Side suppliers{
    .direction = -1,
    .partyWord = "ผู้จำหน่าย",
    .partyTable = "APMAS",
    .balanceTable = "APBAL",
    .documentTable = "APTRN",
    .settledTable = "APRCPIT",
    .chequeTable = "APRCPCQ",
    .codeField = "SUPCOD",
    .nameField = "SUPNAM",
    .lastBillField = "LASRCV",
    .paidField = "PAYAMT",
    .cashField = "CSHPAY",
    .chequeField = "CHQPAY",
    .settledField = "RCVAMT",
    .vatRecord = "P",
    .debtRole = Role::Payables,
    .vatRole = Role::InputVat,
};

} // namespace books
