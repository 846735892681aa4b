// Master records: customers, suppliers, products, prices and accounts.
#include "server/validation/rules.h"

namespace server {

namespace {

enum class Kind { Text, Code, Choice, TaxId, Money, Price, Whole };
using enum Kind;

// The defaults make a bare {"addr01"} an optional text, so a table entry states only what differs
// from that.
struct Column {
    const char *key;
    Kind kind = Text;
    Need need = Need::Optional;
    std::string_view allowed; ///< Of a Choice.
    int most = 0;             ///< Of a Whole.
};

struct Master {
    const char *target;
    std::vector<Column> columns; ///< Without the record's own code.
};

// Customers and suppliers share these columns; only the name column differs, and it is the one
// that must be filled.
std::vector<Column> partyColumns(const char *nameColumn)
{
    return {{"prenam"},        {nameColumn, Text, Need::Required},
            {"addr01"},        {"addr02"},
            {"addr03"},        {"zipcod", Code},
            {"telnum"},        {"taxid", TaxId},
            {"crline", Money}, {.key = "paytrm", .kind = Whole, .most = 999}};
}

Column oneOf(const char *key, std::string_view allowed)
{
    return {.key = key, .kind = Choice, .allowed = allowed};
}

// Keyed by the module's key. Products and price lists both have a stock code as their number, but
// go to different targets with their own columns, so sellpr1 is optional in the first and required
// in the second.
std::map<std::string_view, Master> makeMasters()
{
    std::vector<Column> customer = partyColumns("cusnam");
    customer.push_back({"slmcod", Code});
    // clang-format off
    return {
        {"master_customer", {"ARMAS", customer}},
        {"master_supplier", {"APMAS", partyColumns("supnam")}},
        {"master_product", {"STMAS", {
            {"stkdes", Text, Need::Required}, {"stkdes2"}, {"stkgrp", Code}, oneOf("stktyp", "0, 1, 2, 3, 4, 5"),
            {"qucod", Code}, {"sellpr1", Price}, {"sellpr2", Price}, {"loccod", Code}}}},
        {"price_list", {"STMAS_PRICE", {
            {"stkdes"}, {"sellpr1", Price, Need::Required}, {"sellpr2", Price}, {"sellpr3", Price},
            {"sellpr4", Price}, {"sellpr5", Price}}}},
        {"gl_account", {"GLACC", {
            {"accnam", Text, Need::Required}, {"accnam2"}, {.key = "level", .kind = Whole, .most = 9},
            {"parent", Code}, oneOf("group", "1, 2, 3, 4, 5"), oneOf("acctyp", "0, 1"), oneOf("usedep", "Y, N"),
            oneOf("usejob", "Y, N"), oneOf("nature", "0, 1"), oneOf("status", "A, I")}}},
    };
    // clang-format on
}

// Called only for a column that has a value, which is why the column's need is not passed on to
// the readers. Text leaves the switch and is read after it.
Json valueOf(const Column &column, Fields &record)
{
    switch (column.kind) {
    case Text:
        break;
    case Code:
        return record.code(column.key);
    case Choice:
        return record.choice(column.key, column.allowed);
    case TaxId:
        return record.taxId(column.key);
    case Money:
        return baht(record.money(column.key, Sign::NotNegative));
    case Price:
        return fromFine(record.fine(column.key, Sign::NotNegative));
    case Whole:
        return record.whole(column.key, column.most);
    }
    return record.text(column.key);
}

} // namespace

Prepared prepareMaster(const Module &module, Fields &record, const Options &)
{
    // Built once, on the first call, and shared by later ones. at() throws for a key that is not
    // in the map, so each module that uses prepareMaster needs an entry in makeMasters.
    static const auto masters = makeMasters();
    const Master &master = masters.at(module.key);
    const std::string code = record.code(module.numberColumn, Need::Required);

    // The code goes in twice, under the common name and under the module's own column: an account
    // 1100 gives both entitycode and accnum as "1100".
    Json header = {{"target", master.target}, {"entitycode", code}, {module.numberColumn, code}};
    for (const Column &column : master.columns) {
        // A column without a value is left out of the header altogether, rather than sent as empty
        // or 0. The text read in the other branch is thrown away; it is there so that a required
        // column, such as cusnam, gets its fault.
        if (record.has(column.key))
            header[column.key] = valueOf(column, record);
        else
            record.text(column.key, column.need); // An empty cell changes nothing, but may be a fault.
    }
    return {.header = std::move(header)};
}

} // namespace server
