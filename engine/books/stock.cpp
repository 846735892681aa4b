/*
 * Keeps stock at moving average cost. writeStockLine prices a line, moves the stock and appends a
 * card to STCRD with the quantity and cost it used; takeBackStock later reverses exactly those
 * figures. Both go through move, which changes the warehouse's row of STLOC and the product's row
 * of STMAS by the same amounts, so that the two stay in step. addPromised does the like for
 * quantities on order or reserved, without touching value or average. The account functions only
 * choose where a product's amounts are booked.
 */
#include "engine/books/stock.h"

#include "engine/books/refusal.h"

#include <algorithm>

namespace books {

namespace {

// 10 units worth 250 give a UNITPR of 25. A negative value leaves the old average too.
void setAverage(Record &row, const char *quantityField, const char *valueField)
{
    // Without stock the last average stands, to price what is sold ahead of its purchase.
    if (row.number(quantityField) > 0 && row.number(valueField) >= 0)
        row.setNumber("UNITPR", roundedQuantity(row.number(valueField) / row.number(quantityField)));
}

double averageCost(const Row &product, const Row &location)
{
    // Divides the balances afresh instead of taking the rounded UNITPR. With 3 units worth 100,
    // moving all 3 costs exactly 100 and leaves no stray value behind.
    if (location.number("LOCBAL") > 0 && location.number("LOCVAL") >= 0)
        return location.number("LOCVAL") / location.number("LOCBAL");
    // An empty warehouse falls back on its own last average, and one that never had any on the
    // product's average over its warehouses.
    return location.number("UNITPR") > 0 ? location.number("UNITPR") : product.number("UNITPR");
}

// `quantity` and `value` carry their sign, negative for stock that leaves. Both records are
// changed and stored here, with whatever else the caller has set in them.
void move(Company &company, Record &product, Record &location, Period period, double quantity, Satang value)
{
    addQuantity(location, "LOCBAL", quantity);
    addAmount(location, "LOCVAL", value);
    // The period's columns hold the movement of that period alone, beside the running balance.
    addQuantity(location, period.column("QTY"), quantity);
    addAmount(location, period.column("VAL"), value);
    // Has to follow the two balances, from which it is worked out.
    setAverage(location, "LOCBAL", "LOCVAL");
    company.table("STLOC").update(location);

    addQuantity(product, "TOTBAL", quantity);
    addAmount(product, "TOTVAL", value);
    setAverage(product, "TOTBAL", "TOTVAL");
    company.table("STMAS").update(product);
}

void keepLater(Record &record, const char *field, Date day)
{
    // An empty optional is less than any date, so an empty field takes `day`. A document entered
    // late with an earlier date does not turn the field back.
    record.setDate(field, std::max(record.date(field), std::optional(day)));
}

// Changes the records in memory only. It has to run before move, which stores them. Returns and
// adjustments touch LMOVDAT alone.
void noteMovement(Record &product, Record &location, std::string_view operation, Date day)
{
    keepLater(location, "LMOVDAT", day);
    if (operation == posopr::purchase || operation == posopr::sale) {
        const char *field = operation == posopr::sale ? "LSELDAT" : "LPURDAT";
        keepLater(location, field, day);
        keepLater(product, field, day);
    }
}

// The pointer looks into the optional, so callers keep that in a named variable for as long as
// they use it.
const Row *pointerTo(const std::optional<Record> &row)
{
    return row ? &*row : nullptr;
}

} // namespace

int directionOf(std::string_view operation)
{
    return isOneOf(operation, "0 1 2 3 8") ? 1 : isOneOf(operation, "4 6 7 9") ? -1 : 0;
}

bool hasStock(const Row &product)
{
    // Compares text: an empty type, "0" and "1" have stock, while "4" and "5" do not.
    return product.text("STKTYP") <= "1";
}

Record requireProduct(Company &company, std::string_view code)
{
    auto product = findByCode(company.table("STMAS"), "STKCOD", code);
    if (!product)
        throw Refusal("PRODUCT_NOT_FOUND", "ไม่พบรหัสสินค้า \"{}\" ใน STMAS", {code});
    return std::move(*product);
}

std::optional<Record> findLocation(Company &company, const Row &product, std::string_view warehouse)
{
    const Table &locations = company.table("STLOC");
    // The code is tried as typed first, so a warehouse stored in lower case can be found, and then
    // in upper case.
    if (auto location = locations.find({{"STKCOD", product.text("STKCOD")}, {"LOCCOD", warehouse}}))
        return location;
    return locations.find({{"STKCOD", product.text("STKCOD")}, {"LOCCOD", upperCased(warehouse)}});
}

Record requireLocation(Company &company, const Row &product, std::string_view warehouse)
{
    auto location = findLocation(company, product, warehouse);
    if (!location)
        throw Refusal("LOCATION_NOT_FOUND", "สินค้า \"{}\" ยังไม่มีคลัง \"{}\" ใน STLOC",
                      {product.text("STKCOD"), warehouse});
    return std::move(*location);
}

std::optional<Record> accountSetOf(Company &company, const Row &product)
{
    if (product.text("ACCCOD").empty())
        return std::nullopt;
    // The type is part of the key, because a code alone need not tell the sets of ISACC apart.
    return company.table("ISACC").find({{"ACCTYP", "S"}, {"ACCCOD", product.text("ACCCOD")}});
}

std::string incomeAccount(const Draft &draft, const Row &product, Role role)
{
    const auto accounts = accountSetOf(draft.company, product);
    const Row *set = pointerTo(accounts);
    // Tested before the type, so a return of an income item goes by ACCNUM04 too. `set` is null
    // for a product without an account set.
    if (role == Role::SalesReturns)
        return accountFor(draft.company, role, {{set, "ACCNUM04"}});
    if (product.text("STKTYP") == "4")
        return accountFor(draft.company, Role::OtherIncome, {{set, "ACCNUM01"}, {set, "ACCNUM03"}});
    // Only a cash sale offers the book's ACCNUM05 as well, after the product's own ACCNUM03.
    return accountFor(draft.company, role,
                      {{set, "ACCNUM03"}, {role == Role::CashSales ? &draft.book : nullptr, "ACCNUM05"}});
}

std::string expenseAccount(const Draft &draft, const Row &product, Role role)
{
    const auto accounts = accountSetOf(draft.company, product);
    const Row *set = pointerTo(accounts);
    // An expense item is looked up in ACCNUM01 before ACCNUM05. For other products ACCNUM01 stands
    // for stock and ACCNUM05 for the remaining roles.
    if (product.text("STKTYP") == "5")
        return accountFor(draft.company, Role::OtherExpense, {{set, "ACCNUM01"}, {set, "ACCNUM05"}});
    return accountFor(draft.company, role, {{set, role == Role::Stock ? "ACCNUM01" : "ACCNUM05"}});
}

void setItem(Record &row, const ItemLine &line, const Row &product, std::size_t position)
{
    row.setTextRightAligned("SEQNUM", std::to_string(position + 1))
        .setText("STKCOD", product.text("STKCOD"))
        .setTextCut("STKDES", line.description.empty() ? product.text("STKDES") : line.description)
        .setText("LOCCOD", upperCased(line.warehouse))
        .setText("TQUCOD", product.text("QUCOD"))
        .setText("VATCOD", product.text("VATCOD"))
        .setNumber("TFACTOR", line.factor)
        .setNumber("UNITPR", line.price);
    setDiscount(row, line.discount);
    setAmount(row, "TRNVAL", line.value);
}

// `product` is a copy that move writes back to STMAS. For a second line of the same product the
// caller must read the record again, or the first line's change to TOTBAL would be overwritten.
Satang writeStockLine(const Draft &draft, const Row &header, const ItemLine &line, Record product, std::size_t position,
                      std::string_view operation)
{
    Company &company = draft.company;
    // In the stock's own unit: 2 boxes with a factor of 12 make 24. TRNQTY keeps the 2, XTRNQTY
    // the 24.
    const double quantity = roundedQuantity(line.quantity * line.factor);
    Record card = company.table("STCRD").blank();
    setItem(card, line, product, position);
    card.setText("DOCNUM", draft.number)
        .setDate("DOCDAT", draft.heading.date)
        .setText("POSOPR", operation)
        .setText("DEPCOD", draft.department)
        .setText("PEOPLE", header.text(header.layout().field("CUSCOD") ? "CUSCOD" : "SUPCOD"))
        .setText("SLMCOD", header.text("SLMCOD"))
        .setText("REFNUM", header.text("REFNUM"))
        .setNumber("TRNQTY", roundedQuantity(line.quantity))
        .setNumber("XTRNQTY", quantity);
    setAmount(card, "NETVAL", line.netValue);
    if (operation == posopr::sale || operation == posopr::salesReturn)
        setAmount(card, "XSALVAL", line.netValue);

    Satang cost = 0;
    // A service gets its card too, but moves nothing and costs 0.
    if (const int direction = directionOf(operation); direction != 0 && hasStock(product)) {
        // Both refusals come before the first write, and the unit cost below divides by this
        // quantity.
        if (quantity == 0)
            throw Refusal("BAD_QUANTITY", "จำนวนของสินค้า \"{}\" ต้องไม่เป็น 0", {line.code});
        Record location = requireLocation(company, product, line.warehouse);
        // Purchases, and adjustments with a value, bring their own cost; the rest goes at the
        // average. From 10 units worth 250, a sale of 4 costs 100 and leaves 6 worth 150. A
        // purchase of 6 for 210 then makes 12 worth 360, an average of 30.
        const bool bringsItsCost = operation == posopr::purchase || (operation == posopr::adjustment && line.value > 0);
        cost = bringsItsCost ? line.netValue : common::toSatang(quantity * averageCost(product, location));
        const double unitCost = roundedQuantity(common::toBaht(cost) / quantity);
        card.setText("LOCCOD", location.text("LOCCOD")).setNumber("XUNITPR", unitCost);
        setAmount(card, "XTRNVAL", cost);
        // Only a line that adds stock opens a lot. An adjustment of -2 does not, though its
        // direction is 1.
        if (direction * quantity > 0) {
            card.setNumber("LOTBAL", quantity).setNumber("LUNITPR", unitCost);
            setAmount(card, "LOTVAL", cost);
        }
        noteMovement(product, location, operation, draft.heading.date);
        // The cost itself is returned without the direction: a sale that takes out 100 gives 100.
        move(company, product, location, draft.period, direction * quantity, direction * cost);
    }
    company.table("STCRD").append(card);
    return cost;
}

void takeBackStock(Company &company, const Cancellation &document)
{
    Table &cards = company.table("STCRD");
    for (Record &card : cards.findAll({{"DOCNUM", document.number}})) {
        // A number alone does not prove that a card is this document's, so the dates have to agree
        // as well.
        if (card.date("DOCDAT") != document.header.date("DOCDAT"))
            throw Refusal("AMBIGUOUS_DOCNUM", "เลขที่ \"{}\" มีรายการของเอกสารอื่นปนอยู่ใน STCRD", {document.number});
        const int direction = directionOf(card.text("POSOPR"));
        // Read anew for each card, so that two lines of one product build on each other. If the
        // product is gone from STMAS, the card is still cleared.
        auto product = findByCode(company.table("STMAS"), "STKCOD", card.text("STKCOD"));
        if (direction != 0 && product && hasStock(*product)) {
            Record location = requireLocation(company, *product, card.text("LOCCOD"));
            // Uses the cost on the card, not today's average. A sale of 4 that cost 100 puts back
            // 4 and 100, even if the average has since risen to 30.
            move(company, *product, location, document.period, -direction * card.number("XTRNQTY"),
                 -direction * amountOf(card, "XTRNVAL"));
        }
        // Only after the move, which still needs XTRNVAL. The quantities and NETVAL stay readable.
        for (const char *field : {"XUNITPR", "XTRNVAL", "XSALVAL", "LOTBAL", "LOTVAL", "LUNITPR"})
            card.setNumber(field, 0);
        cards.update(card.setText("POSOPR", posopr::none));
    }
}

void addPromised(Company &company, Promise promise, Record product, std::string_view warehouse, double quantity)
{
    if (!hasStock(product))
        return;
    Record location = requireLocation(company, product, warehouse);
    // The same quantity goes to both rows, which keeps the product's figure the sum of its
    // warehouses.
    addQuantity(location, promise.locationField, quantity);
    company.table("STLOC").update(location);
    addQuantity(product, promise.productField, quantity);
    company.table("STMAS").update(product);
}

} // namespace books
