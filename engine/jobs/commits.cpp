/*
 * Turns a job's values and LINE rows into the structures that the books take, and hands them to
 * the matching function of the books, whose string is returned to the caller. Header values go
 * through headingOf, documentOf, paymentOf and withholdingOf, while readRows cuts each row into
 * named columns for a lambda to convert. Anything unreadable throws a Refusal while the structure
 * is being built, so the books are not called for such a job. Bill and order lines are also
 * checked against quantity times price, and settlements against the sum of their rows. Nothing
 * here commits the database: the functions in batch.cpp do so afterwards.
 */
#include "engine/jobs/commits.h"

#include "engine/books/refusal.h"
#include "engine/books/taxes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>

namespace jobs {

using books::Refusal;

namespace {

constexpr std::size_t mostRows = 9'999;

/// The job's rows, each read by `read` from one Value for each of the names.
template <std::size_t count, typename Read>
auto readRows(const Job &job, const char *const (&names)[count], Read read)
{
    // The count is checked before any row is cut up, so a job of 10,000 rows is refused without
    // reading one.
    if (job.rows().size() > mostRows)
        throw Refusal("BAD_LINE", "เอกสารมีรายการมากเกินไป");
    // The index sequence pairs each name with the field in the same place. With two names, a row
    // becomes read(Value(names[0], fields[0]), Value(names[1], fields[1])). `count` comes from the
    // list of names, so a column added there needs a parameter in the lambda as well.
    return [&]<std::size_t... index>(std::index_sequence<index...>) {
        // The element type is whatever `read` returns; the expression inside decltype is not
        // evaluated.
        std::vector<decltype(read(Value(names[index], "")...))> rows;
        for (const std::string_view row : job.rows()) {
            const auto fields = split(row, '|');
            // Empty columns count, since split keeps them: "A||B" has three fields. A bar inside a
            // description adds a field, so that row is refused rather than read with its columns
            // shifted.
            if (fields.size() != count)
                throw Refusal("BAD_LINE", "รายการที่ {} มี {} ช่อง แต่ต้องมี {} ช่อง",
                              {std::to_string(rows.size() + 1), std::to_string(fields.size()), std::to_string(count)});
            rows.push_back(read(Value(names[index], fields[index])...));
        }
        return rows;
    }(std::make_index_sequence<count>());
}

std::string upper(const Value &value)
{
    return books::upperCased(value.view());
}

// PREFIX and DOCDAT are the values a job must give here. Without DOCNUM the number stays empty,
// and without PAYTRM the credit days are 0. Adjustments and journals pass no partyKey.
books::Heading headingOf(const Job &job, const char *partyKey = "")
{
    return {.prefix = job["PREFIX"].required().text(),
            .number = job["DOCNUM"].text(),
            .date = job["DOCDAT"].date(),
            .party = job[partyKey].text(),
            .department = job["DEPCOD"].text(),
            .salesman = upper(job["SLMCOD"]),
            .reference = job["REFNUM"].text(),
            .theirOrder = job["YOUREF"].text(),
            .remark = job["REMARK"].text(),
            .creditDays = job["PAYTRM"].integer(),
            .movesStock = movesStock(job),
            .postsVoucher = postsVoucher(job)};
}

// The totals are taken as the job states them, and an absent one is 0. Nothing is added up or
// compared with the lines here.
books::Document documentOf(const Job &job, bool isOfSupplier, std::vector<books::ItemLine> lines)
{
    return {headingOf(job, isOfSupplier ? "SUPCOD" : "CUSCOD"),
            {.amount = job["AMOUNT"].amount(),
             .discount = job["DISCAMT"].amount(),
             .netValue = job["NETVAL"].amount(),
             .vat = job["VATAMT"].amount(),
             .netAmount = job["NETAMT"].amount(),
             .vatRate = job["VATRAT"].number()},
            std::move(lines)};
}

/// Ten-thousandths, as finely as Express keeps quantities and prices.
using Fine = std::int64_t;

Fine fineOf(const Value &value)
{
    // Rounding, not truncation, since a decimal price is seldom exact as a double: 12.3456 must
    // become 123456 even if the product falls just below it. Value::number refuses 1e11 and above,
    // so the result stays under 1e15 and fits.
    return std::llround(value.number() * 10'000);
}

/// How many decimals of a price a layout writes. The server reckons with four, and the sales layout keeps two of them.
constexpr int salesLayoutDecimals = 2;
constexpr int orderLayoutDecimals = 4;

// Both ends are included.
struct PriceRange {
    Fine lowest = 0;
    Fine highest = 0;
};

/// The server's prices that a layout with `decimals` writes as `written`: those that round to it. A half may have gone
/// either way, since it was rounded as a binary number, so both ends are in. A price written more finely than the
/// layout writes is the price itself.
PriceRange pricesBehind(Fine written, int decimals)
{
    // The step between two prices the layout can write, in ten-thousandths: 100 for two decimals,
    // 1 for four.
    Fine unit = 1;
    for (int place = decimals; place < 4; ++place)
        unit *= 10;
    // With two decimals, 12.345 is 123450, which is no multiple of 100, so it stands for itself
    // alone.
    if (written % unit != 0)
        return {written, written};
    // With two decimals, 12.35 gives 123450 to 123550. With four, unit / 2 is 0 and the range is
    // the written price alone.
    return {written - unit / 2, written + unit / 2};
}

/// Whether one of the prices gives exactly `gross` for the quantity, rounded to the satang with halves away from zero
/// as the server reckons it.
bool someGives(PriceRange prices, Fine quantity, common::Satang gross)
{
    constexpr std::int64_t finePerSatang = 1'000'000; // Of a product of two Fine values.
    // Halves go away from zero on both sides, so a quantity below zero is the same sum turned round.
    if (quantity < 0) {
        quantity = -quantity;
        gross = -gross;
    }
    const auto valueAt = [&](Fine price) {
        // Beyond any amount, and beyond what a Satang holds.
        if (static_cast<double>(quantity) * std::abs(static_cast<double>(price)) >= 1e24)
            return price < 0 ? std::numeric_limits<common::Satang>::min() : std::numeric_limits<common::Satang>::max();
        return common::scaleRounded(quantity, price, finePerSatang);
    };
    // The value grows with the price, so only the lowest price that reaches `gross` can give it exactly.
    const auto range = std::views::iota(prices.lowest, prices.highest + 1);
    // A binary search, valid only because valueAt never falls as the price rises, hence the
    // turning round of negative quantities above. For 100 units written at 12.35 with a gross of
    // 1,234.56, it stops at 123456, which gives exactly 123456 satang, so the line passes although
    // 100 times 12.35 is 1,235.00.
    const auto first = std::ranges::partition_point(range, [&](Fine price) { return valueAt(price) < gross; });
    // The end is tested first, because there is no price to look at when even the highest falls
    // short of `gross`. A quantity of 0 gives 0 at every price, so only a gross of 0 passes.
    return first != range.end() && valueAt(*first) == gross;
}

/// The value of a line and its discount are its quantity times its price, as when the job was prepared.
void requireLineValue(std::size_t row, int decimals, const Value &code, const Value &quantity, const Value &price,
                      const Value &discount, const Value &value)
{
    // The discount is added back because the line's value is what remains after it: 90.00 with a
    // discount of 10.00 must match a gross of 100.00.
    if (!someGives(pricesBehind(fineOf(price), decimals), fineOf(quantity), value.amount() + discount.amount()))
        throw Refusal("TOTALS_MISMATCH", "รายการที่ {} ({}): มูลค่า {} ไม่เท่ากับจำนวน {} คูณราคา {} หักส่วนลด {}",
                      {std::to_string(row), code.view(), value.view(), quantity.view(), price.view(), discount.view()});
}

/// `decimals` are those of the prices in the job's layout.
std::vector<books::ItemLine> itemsOf(const Job &job, int decimals)
{
    // Counts from 1 for the refusal message. It keeps step with the rows because readRows calls
    // the lambda once for each row, in order.
    std::size_t row = 0;
    return readRows(job, {"STKCOD", "STKDES", "LOCCOD", "QTY", "UNITPR", "LINE_DISC", "TRNVAL", "NETVAL", "TFACTOR"},
                    [&](Value code, Value description, Value warehouse, Value quantity, Value price, Value discount,
                        Value value, Value netValue, Value factor) {
                        requireLineValue(++row, decimals, code, quantity, price, discount, value);
                        // ItemLine is filled by position, and its order differs from that of the
                        // row: the factor, last in the row, goes before the price. A row without
                        // LOCCOD goes to warehouse 01.
                        return books::ItemLine{code.text(),       description.text(), warehouse.orElse("01").text(),
                                               quantity.number(), factor.number(),    price.number(),
                                               discount.amount(), value.amount(),     netValue.amount()};
                    });
}

books::Payment paymentOf(const Job &job)
{
    using Method = books::Payment::Method;
    static const std::map<std::string, Method> methods = {
        {"CASH", Method::Cash}, {"TRANSFER", Method::Transfer}, {"CHEQUE", Method::Cheque}};
    // No PAYTYPE means cash, and upper lets any case match. An unknown word is refused rather than
    // taken as cash.
    const auto method = methods.find(upper(job["PAYTYPE"].orElse("CASH")));
    if (method == methods.end())
        throw Refusal("BAD_VALUE", "ไม่รู้จักช่องทางชำระ \"{}\"", {job["PAYTYPE"].view()});
    // The bank account and the cheque's particulars are passed on whatever the method is; no
    // combination is checked here.
    return {method->second, job["BNKACC"].text(), job["CHQNUM"].text(), job["CHQDAT"].optionalDate()};
}

// `taxKey` names the value holding the tax, since cash documents write it as TAX and withholding
// records as TAXAMT. An absent tax gives an amount of 0, with the default type and condition still
// filled in.
books::Withholding withholdingOf(const Job &job, const char *taxKey)
{
    return {job[taxKey].amount(), job["TAXRAT"].number(), upper(job["TAXTYP"].orElse("S53")),
            job["TAXCOND"].orElse("1").text(), job["TAXDES"].text()};
}

void requireNetAmount(const Job &job, common::Satang sumOfRows)
{
    // A job may leave NETAMT out, which skips the check. A NETAMT line with nothing after the bar
    // is present and reads as 0, so it is refused unless the rows also add up to 0. Both sides are
    // whole satang, so the comparison is exact.
    if (job.has("NETAMT") && job["NETAMT"].amount() != sumOfRows)
        throw Refusal("TOTALS_MISMATCH", "ยอดรวม {} ไม่เท่ากับผลรวมของรายการ {}",
                      {job["NETAMT"].view(), common::formatSatang(sumOfRows)});
}

} // namespace

bool postsVoucher(const Job &job)
{
    return job["POSTGL"].yesOrNo(false);
}

bool movesStock(const Job &job)
{
    // The default is the reverse of POSTGL's: a job that leaves CUTBAL out does move stock.
    return job["CUTBAL"].yesOrNo(true);
}

std::string commit(books::Company &company, const Job &job, books::BillKind kind)
{
    // Purchase alone reads its party from SUPCOD; every other bill kind reads CUSCOD. A new kind
    // of supplier bill would have to be added to this test.
    return commitBill(company, kind,
                      documentOf(job, kind == books::BillKind::Purchase, itemsOf(job, salesLayoutDecimals)));
}

std::string commit(books::Company &company, const Job &job, books::CashKind kind)
{
    auto lines = readRows(job, {"STKCOD", "STKDES", "TRNVAL", "NETVAL"},
                          [](Value code, Value description, Value value, Value netValue) {
                              // These rows carry no quantity or price column, so the line's value
                              // also serves as its price, in baht: 25050 satang becomes 250.5.
                              // Members not named here keep their defaults.
                              return books::ItemLine{.code = code.text(),
                                                     .description = description.text(),
                                                     .price = common::toBaht(value.amount()),
                                                     .value = value.amount(),
                                                     .netValue = netValue.amount()};
                          });
    // The kinds that pay money out take their party from SUPCOD, the others from CUSCOD.
    const bool isPaidOut = kind == books::CashKind::OtherExpense || kind == books::CashKind::DepositPaid;
    return commitCashDocument(company, kind, documentOf(job, isPaidOut, std::move(lines)), paymentOf(job),
                              withholdingOf(job, "TAX"));
}

std::string commit(books::Company &company, const Job &job, books::SettlementKind kind)
{
    common::Satang total = 0;
    // The lambda adds to `total` as the rows are read, so requireNetAmount must come after
    // readRows. A row without a bill number is refused.
    const auto bills = readRows(job, {"BILL_DOCNUM", "PAYAMT"}, [&](Value number, Value amount) {
        total += amount.amount();
        return books::SettledBill{number.required().text(), amount.amount()};
    });
    requireNetAmount(job, total);
    return commitSettlement(company, kind, headingOf(job, kind == books::SettlementKind::Payment ? "SUPCOD" : "CUSCOD"),
                            bills);
}

std::string commit(books::Company &company, const Job &job, books::OrderKind kind)
{
    const bool isPurchase = kind == books::OrderKind::PurchaseOrder;
    // Order prices are checked with four decimals, so a price has to give the line's value exactly
    // as written, without the leeway that bills have.
    return commitOrder(company, kind, documentOf(job, isPurchase, itemsOf(job, orderLayoutDecimals)),
                       job[isPurchase ? "RCVDAT" : "DLVDAT"].optionalDate());
}

std::string commitAdjustment(books::Company &company, const Job &job)
{
    const auto lines =
        readRows(job, {"STKCOD", "STKDES", "LOCCOD", "QTY", "UNITPR", "TFACTOR"},
                 [](Value code, Value description, Value warehouse, Value quantity, Value price, Value factor) {
                     // The row has no value or discount column, so there is nothing to check the
                     // price against, and those members of ItemLine keep their defaults.
                     return books::ItemLine{code.text(),       description.text(), warehouse.orElse("01").text(),
                                            quantity.number(), factor.number(),    price.number()};
                 });
    return books::commitAdjustment(company, headingOf(job), lines);
}

std::string commitJournal(books::Company &company, const Job &job)
{
    auto lines =
        readRows(job, {"ACCNUM", "DEPCOD", "DESCRP", "TRNTYP", "AMOUNT"},
                 [](Value account, Value department, Value description, Value side, Value amount) {
                     // The sign must come from TRNTYP alone, so an amount already below zero is
                     // refused instead of silently swapping debit and credit.
                     if (!books::isOneOf(side.view(), "0 1") || amount.amount() < 0)
                         throw Refusal("BAD_LINE", "รายการของบัญชี \"{}\" ต้องเป็นเดบิตหรือเครดิตที่ไม่ติดลบ", {account.view()});
                     // Debits are positive and credits negative: 500.00 with TRNTYP 1 becomes
                     // -50000 satang.
                     return books::VoucherLine{account.text(), amount.amount() * (side.view() == "0" ? 1 : -1),
                                               department.text(), description.text()};
                 });
    books::Heading heading = headingOf(job);
    // headingOf fills these two from DOCNUM and REMARK, but a journal job carries them as VOUCHER
    // and DESCRP, so they are replaced after the call. PREFIX and DOCDAT are still required.
    heading.number = job["VOUCHER"].text();
    heading.remark = job["DESCRP"].text();
    return books::commitJournal(company, heading, std::move(lines), job["JNLTYP"].orElse("00").view());
}

std::string commitVatRecord(books::Company &company, const Job &job)
{
    // DOCDAT and VATDAT stand in for each other, so one of them is enough, and date() refuses the
    // job when both are missing. REFNUM falls back to DOCNUM in the same way. VATPRD has no
    // fallback: without it the period stays unset.
    return books::commitVatRecord(company, {.side = upper(job["VATREC"].orElse("P")),
                                            .number = upper(job["DOCNUM"].required()),
                                            .invoiceNumber = job["REFNUM"].orElse(job["DOCNUM"].view()).text(),
                                            .date = job["DOCDAT"].orElse(job["VATDAT"].view()).date(),
                                            .invoiceDate = job["VATDAT"].orElse(job["DOCDAT"].view()).date(),
                                            .period = job["VATPRD"].optionalDate(),
                                            .department = job["DEPCOD"].text(),
                                            .title = job["PRENAM"].text(),
                                            .name = job["DESCRP"].text(),
                                            .taxId = job["TAXID"].text(),
                                            .branch = job["ORGNUM"].integer(),
                                            .base = job["AMT01"].amount(),
                                            .vat = job["VAT01"].amount(),
                                            .zeroRated = job["AMTRAT0"].amount(),
                                            .late = job["LATE"].yesOrNo(false),
                                            .remark = job["REMARK"].text()});
}

std::string commitWithholdingRecord(books::Company &company, const Job &job)
{
    // Only TAXNUM and TAXDAT must be given. The other values may be absent, but one that is
    // present and unreadable still refuses the job.
    return books::commitWithholdingRecord(company, {.number = upper(job["TAXNUM"].required()),
                                                    .reference = job["REFNUM"].text(),
                                                    .date = job["TAXDAT"].date(),
                                                    .referenceDate = job["REFDAT"].optionalDate(),
                                                    .period = job["TAXPRD"].optionalDate(),
                                                    .department = job["DEPCOD"].text(),
                                                    .party = job["PEOPLE"].text(),
                                                    .title = job["PRENAM"].text(),
                                                    .name = job["NAME"].text(),
                                                    .address = job["ADDR"].text(),
                                                    .taxId = job["TAXID"].text(),
                                                    .branch = job["ORGNUM"].integer(),
                                                    .base = job["AMOUNT"].amount(),
                                                    .withholding = withholdingOf(job, "TAXAMT")});
}

books::MasterValues masterValues(const Job &job)
{
    books::MasterValues values;
    // Keys are put in upper case because jobs may write them in any case. If a key occurs twice
    // the later value wins, which loses nothing, as Job::parse has already refused a repeated key
    // with differing values. LINE rows are kept apart from the values and do not appear here.
    for (const Value &value : job.values())
        values[books::upperCased(value.name())] = value.text();
    return values;
}

std::string upsertMaster(books::Company &company, const Job &job)
{
    // ENTITYCODE is passed as written, even when empty; only TARGET is required here.
    return books::upsertMaster(company, upper(job["TARGET"].required()), job["ENTITYCODE"].view(), masterValues(job));
}

} // namespace jobs
