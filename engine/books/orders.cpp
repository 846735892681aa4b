// Purchase orders, sales orders and quotations. They promise stock, and move none.
#include "engine/books/parties.h"
#include "engine/books/refusal.h"
#include "engine/books/stock.h"

namespace books {

namespace {

// The tables and column names in which buying and selling differ, so that one commit and one
// cancellation serve both.
struct OrderTables {
    const Side &side;
    Register headers;
    const char *itemTable;
    const char *typeField;
    const char *deliveryField;
};

// The headers come from the numbering's own home register, so an order is written to the same
// table in which its number is looked for.
constexpr OrderTables buying{suppliers, numbering::purchaseOrders.home, "POPRIT", "PORECTYP", "RCVDAT"};
constexpr OrderTables selling{customers, numbering::salesOrders.home, "OESOIT", "SORECTYP", "DLVDAT"};

// Sales orders and quotations share the selling tables, so only `type` tells their rows apart.
// Without a `promise`, as for quotations, no stock is reserved or expected.
struct OrderRule {
    const OrderTables &tables;
    const Numbering &numbering;
    std::string_view type;
    std::optional<Promise> promise;
};

/// In the order of OrderKind.
constexpr OrderRule rules[] = {
    {buying, numbering::purchaseOrders, "0", Promise{"LOCREO", "TOTREO"}},
    {selling, numbering::salesOrders, "0", Promise{"LOCRES", "TOTRES"}},
    {selling, numbering::quotations, "5", std::nullopt},
};

// Counts what is still open of an item, in stock units: REMQTY 5 with TFACTOR 12 adds 60 to the
// promised stock for sign 1 and takes 60 off for -1.
void countItem(Company &company, const OrderRule &rule, const Row &item, int sign)
{
    if (rule.promise)
        addPromised(company, *rule.promise, requireProduct(company, item.text("STKCOD")), item.text("LOCCOD"),
                    sign * item.number("REMQTY") * item.number("TFACTOR"));
}

} // namespace

std::string commitOrder(Company &company, OrderKind kind, const Document &order, std::optional<Date> delivery)
{
    // The enum value is the index into `rules`, so each OrderKind needs its row there.
    const OrderRule &rule = rules[static_cast<int>(kind)];
    const OrderTables &tables = rule.tables;
    const Heading &heading = order.heading;
    checkTotals(order);
    const Record party = requireParty(company, tables.side, heading.party);
    const Draft draft = beginDocument(company, heading, rule.numbering);

    Record header = newHeader(draft, tables.headers, order.lines.size());
    setParty(header, tables.side, party, heading);
    setTotals(header, order.totals);
    // Without a delivery date the order's own date stands in, and the items below copy whichever
    // was set.
    header.setText(tables.typeField, rule.type).setDate(tables.deliveryField, delivery.value_or(heading.date));
    company.table(tables.headers.table).append(header);

    Table &items = company.table(tables.itemTable);
    for (std::size_t position = 0; position < order.lines.size(); ++position) {
        const ItemLine &line = order.lines[position];
        Record item = items.blank();
        setItem(item, line, requireProduct(company, line.code), position);
        // These are copied from the finished header, so the header has to be filled in before the
        // loop. cancelOrder finds the items again by the number copied here.
        for (const char *field : {tables.typeField, tables.headers.numberField, tables.headers.dateField,
                                  tables.deliveryField, tables.side.codeField, "DEPCOD"})
            item.setText(field, header.text(field));
        // Nothing is delivered yet, so both quantities start equal. cancelOrder reads any later
        // difference between them as a delivery.
        item.setNumber("ORDQTY", roundedQuantity(line.quantity)).setNumber("REMQTY", roundedQuantity(line.quantity));
        items.append(item);
        countItem(company, rule, item, 1);
    }
    return draft.number;
}

std::string cancelOrder(Company &company, OrderKind kind, std::string_view number)
{
    const OrderRule &rule = rules[static_cast<int>(kind)];
    const OrderTables &tables = rule.tables;
    Cancellation order = beginCancellation(company, tables.headers, number);
    requireType(order, tables.typeField, rule.type);

    Table &items = company.table(tables.itemTable);
    for (Record &item : items.findAll({{tables.headers.numberField, order.number}})) {
        // With ORDQTY 10 and REMQTY 4, a quantity of 6 has already been used and the order stays.
        // Rounding keeps a tiny remainder of the subtraction from counting as a delivery.
        if (order.header.text("DOCSTAT") == "M" || roundedQuantity(item.number("ORDQTY") - item.number("REMQTY")) != 0)
            throw Refusal("DOC_SETTLED", "เอกสารเลขที่ \"{}\" ถูกนำไปรับ/ส่งสินค้าแล้ว ยกเลิกไม่ได้", {number});
        // This has to come before REMQTY is cleared, because countItem works from it; afterwards
        // it would take back nothing.
        countItem(company, rule, item, -1);
        // CANCELQTY takes over the open quantity before REMQTY drops to 0.
        item.setNumber("CANCELQTY", item.number("REMQTY")).setNumber("REMQTY", 0).setDate("CANCELDAT", company.today());
        items.update(item);
    }
    markCancelled(company, order.header);
    return order.number;
}

} // namespace books
