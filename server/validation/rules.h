// The rules: one function for each kind of module, from a bill to the header and lines of its job.
// docs/validation.md lists the keys.
#pragma once

#include "server/validation/fields.h"

#include <nlohmann/json.hpp>

namespace server {

using Json = nlohmann::ordered_json;

/// The chosen book and the user's switches.
struct Options {
    std::string prefix;
    std::string doctyp;
    std::string rectyp;
    std::string jnltyp;
    std::string userid;
    VatMode bookVat = VatMode::None;
    Rate vatRate = 0;
    bool cutBalance = true;
    bool postLedger = false;
    FieldLimits fieldLimits;
};

/// Worthless when the bill has a fault.
struct Prepared {
    Json header = Json::object();
    Json lines = Json::array();
};

struct Module;
using Rule = Prepared(const Module &module, Fields &bill, const Options &options);

struct Module {
    std::string_view key;
    std::string_view mode;
    Rule *prepare;
    const char *numberColumn; ///< No two bills of one file may share its value.
    const char *partyColumn = nullptr;
    bool hasBook = true; ///< Records without a book have neither lines nor a `bill_ref`.

    bool isPurchase() const { return partyColumn == std::string_view("supcod"); }
};

const Module *findModule(std::string_view key);

Rule prepareInvoice, prepareCreditNote, prepareOrder, prepareStockAdjustment;
Rule prepareSettlement, prepareOtherMoney, prepareDeposit;
Rule prepareJournal;
Rule prepareWithholding, prepareVatRecord;
Rule prepareMaster;

// What several rules share.

/// The number, book, date and party with which every document's header begins.
Json documentHeader(const Module &module, Fields &bill, const Options &options);

/// The bill's `vat_mode`, else `usual`. A book without VAT has none.
VatMode vatModeOf(Fields &bill, const Options &options, VatMode usual);

/// Adds `flgvat`, `vatrat`, `netval`, `vatamt` and `netamt`, and to each line its share of `netval`. Names each of
/// those three that the bill gives, as an export writes them, and that differs from what is reckoned.
VatSplit addVat(Prepared &prepared, Fields &bill, Satang total, const std::vector<Satang> &lineValues, VatMode mode,
                Rate rate);

struct Withholding {
    Satang tax = 0;
    Rate rate = 0;
};

/// The amount given, else the rate's share of the base. A missing rate is worked out from the amount.
Withholding withholdingOf(Fields &bill, std::string_view rateColumn, std::string_view amountColumn, Satang base);

/// Reports a document total that Express cannot hold.
void checkTotal(Fields &bill, std::string_view column, Satang total);

/// JSON numbers; a whole quantity or rate has no fraction.
Json baht(Satang amount);
Json fromFine(Fine value);
Json percent(Rate rate);

inline const char *yesNo(bool value)
{
    return value ? "Y" : "N";
}

inline constexpr std::string_view defaultWarehouse = "01";
inline constexpr std::string_view withholdingForms = "S01, S03, S53, Z03, Z53";

} // namespace server
