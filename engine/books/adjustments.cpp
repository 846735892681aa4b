// Stock adjustments: a header in STTRN and signed lines in STCRD.
#include "engine/books/ledger.h"
#include "engine/books/refusal.h"
#include "engine/books/stock.h"

namespace books {

namespace {

constexpr Register adjustments = numbering::adjustments.home;

} // namespace

// Writes a stock line for each item and sums their values into TRNVAL, which is why the header is
// appended only after the loop. `lines` must not be empty, since the header takes its warehouse
// from the first.
std::string commitAdjustment(Company &company, const Heading &heading, const std::vector<ItemLine> &lines)
{
    const Draft draft = beginDocument(company, heading, numbering::adjustments);
    Record header = newHeader(draft, adjustments, lines.size());
    header.setText("POSOPR", posopr::adjustment)
        .setText("POSTGL", "N")
        .setText("LOCCOD", upperCased(lines.front().warehouse))
        .setTextCut("REMARK", heading.remark);

    for (std::size_t position = 0; position < lines.size(); ++position) {
        ItemLine line = lines[position];
        const Record product = requireProduct(company, line.code);
        if (!hasStock(product))
            throw Refusal("NOT_A_STOCK_ITEM", "\"{}\" ไม่ใช่สินค้าที่มีสต๊อก จึงปรับปรุงยอดไม่ได้", {line.code});
        // The quantity is tested as rounded, so one too small to be stored is refused like 0. A
        // negative one passes, as lines are signed.
        if (roundedQuantity(line.quantity) == 0 || line.factor <= 0 || line.price < 0)
            throw Refusal("BAD_QUANTITY", "จำนวนของสินค้า \"{}\" ต้องไม่เป็น 0 และราคาต้องไม่ติดลบ", {line.code});
        // The value keeps the quantity's sign: -2 at 50.00 is -100.00 baht, which lowers TRNVAL.
        line.value = line.netValue = common::toSatang(line.quantity * line.price);
        // Without movesStock the line is still written, but under posopr::none.
        writeStockLine(draft, header, line, product, position, heading.movesStock ? posopr::adjustment : posopr::none);
        addAmount(header, "TRNVAL", line.value);
    }
    company.table(adjustments.table).append(header);
    return draft.number;
}

// The POSOPR check stands before the first reversal, so that a document of another kind in the
// same table is not taken apart.
std::string cancelAdjustment(Company &company, std::string_view number)
{
    Cancellation adjustment = beginCancellation(company, adjustments, number);
    requireType(adjustment, "POSOPR", posopr::adjustment);
    takeBackStock(company, adjustment);
    takeBackVoucher(company, adjustment.number);
    markCancelled(company, adjustment.header);
    return adjustment.number;
}

} // namespace books
