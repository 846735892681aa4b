// Shorthand for the sample documents.
#include "tools/sample_company/contents.h"

namespace sample {

books::ItemLine item(std::string_view code, double quantity, double price, std::string_view description)
{
    return {.code = books::thai(code),
            .description = books::thai(description),
            .warehouse = "01",
            .quantity = quantity,
            .price = price,
            .value = common::toSatang(quantity * price)};
}

books::Document priced(const char *prefix, books::Date day, std::string_view party, Vat vat,
                       std::vector<books::ItemLine> lines)
{
    books::Totals totals{.vatRate = 7};
    for (books::ItemLine &line : lines) {
        // Rounding the running sum keeps the lines' shares adding up to the whole.
        totals.amount += line.value;
        // The running total is split into net and VAT, and the line gets the growth of the net.
        // For two VAT-included lines of 50 satang, the VAT is 3 and the net 47 after the first,
        // then 7 and 93 after the second, so the lines get 47 and 46.
        const auto netSoFar = totals.amount - (vat == Vat::Included ? common::scaleRounded(totals.amount, 7, 107) : 0);
        line.netValue = netSoFar - totals.netValue;
        totals.netValue = netSoFar;
    }
    // Unless VAT goes on top, it is whatever the net leaves of the amount, so netAmount comes back
    // to the amount exactly.
    totals.vat = vat == Vat::OnTop ? common::scaleRounded(totals.amount, 7, 100) : totals.amount - totals.netValue;
    totals.netAmount = totals.netValue + totals.vat;
    return {
        {.prefix = prefix, .date = day, .party = books::thai(party), .postsVoucher = true}, totals, std::move(lines)};
}

void transfer(books::Company &company, books::Date day, const char *text, const char *debit, const char *credit,
              books::Satang amount)
{
    // The debit is positive and the credit is the same amount negated, so the entry sums to zero.
    commitJournal(company, {.prefix = "JV", .date = day, .remark = books::thai(text)},
                  {{debit, amount}, {credit, -amount}});
}

} // namespace sample
