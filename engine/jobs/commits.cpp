#include "engine/jobs/commits.h"

#include "engine/books/refusal.h"
#include "engine/books/taxes.h"

#include <cmath>

namespace jobs {

using books::Refusal;

namespace {

constexpr std::size_t mostRows = 9'999;

/// The job's rows, each read by `read` from one Value for each of the names.
template <std::size_t count, typename Read>
auto readRows(const Job &job, const char *const (&names)[count], Read read)
{
    if (job.rows().size() > mostRows)
        throw Refusal("BAD_LINE", "เอกสารมีรายการมากเกินไป");
    return [&]<std::size_t... index>(std::index_sequence<index...>) {
        std::vector<decltype(read(Value(names[index], "")...))> rows;
        for (const std::string_view row : job.rows()) {
            const auto fields = split(row, '|');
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
std::int64_t fineOf(const Value &value)
{
    return std::llround(value.number() * 10'000);
}

/// Half a unit of the last decimal written, in ten-thousandths: the sales layout keeps two decimals of a price that had
/// four, so any price that rounds to the written one may have been meant.
std::int64_t leewayOf(const Value &price)
{
    const std::size_t point = price.view().find('.');
    const std::size_t decimals = point == std::string_view::npos ? 0 : price.view().size() - point - 1;
    std::int64_t leeway = 0;
    for (std::size_t place = decimals; place < 4; ++place)
        leeway = leeway == 0 ? 5 : leeway * 10;
    return leeway;
}

/// The value of a line is its quantity times its price, rounded to the satang with halves away from zero, less its
/// discount: the same sum as when the job was prepared.
void requireLineValue(std::size_t row, const Value &code, const Value &quantity, const Value &price,
                      const Value &discount, const Value &value)
{
    constexpr std::int64_t finePerSatang = 1'000'000; // Of a product of two ten-thousandths.
    const std::int64_t fine = fineOf(price);
    const std::int64_t leeway = leewayOf(price);
    const common::Satang low = common::scaleRounded(fineOf(quantity), fine - leeway, finePerSatang);
    const common::Satang high = common::scaleRounded(fineOf(quantity), fine + leeway, finePerSatang);
    const common::Satang gross = value.amount() + discount.amount();
    if (gross < std::min(low, high) || gross > std::max(low, high))
        throw Refusal("TOTALS_MISMATCH", "รายการที่ {} ({}): มูลค่า {} ไม่เท่ากับจำนวน {} × ราคา {} − ส่วนลด {}",
                      {std::to_string(row), code.view(), value.view(), quantity.view(), price.view(), discount.view()});
}

std::vector<books::ItemLine> itemsOf(const Job &job)
{
    std::size_t row = 0;
    return readRows(job, {"STKCOD", "STKDES", "LOCCOD", "QTY", "UNITPR", "LINE_DISC", "TRNVAL", "NETVAL", "TFACTOR"},
                    [&](Value code, Value description, Value warehouse, Value quantity, Value price, Value discount,
                        Value value, Value netValue, Value factor) {
                        requireLineValue(++row, code, quantity, price, discount, value);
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
    const auto method = methods.find(upper(job["PAYTYPE"].orElse("CASH")));
    if (method == methods.end())
        throw Refusal("BAD_VALUE", "ไม่รู้จักช่องทางชำระ \"{}\"", {job["PAYTYPE"].view()});
    return {method->second, job["BNKACC"].text(), job["CHQNUM"].text(), job["CHQDAT"].optionalDate()};
}

books::Withholding withholdingOf(const Job &job, const char *taxKey)
{
    return {job[taxKey].amount(), job["TAXRAT"].number(), upper(job["TAXTYP"].orElse("S53")),
            job["TAXCOND"].orElse("1").text(), job["TAXDES"].text()};
}

void requireNetAmount(const Job &job, common::Satang sumOfRows)
{
    if (job.has("NETAMT") && job["NETAMT"].amount() != sumOfRows)
        throw Refusal("TOTALS_MISMATCH", "ยอดรวม {} ไม่เท่ากับผลรวมของรายการ {}",
                      {job["NETAMT"].view(), common::formatSatang(sumOfRows)});
}

} // namespace

bool postsVoucher(const Job &job)
{
    return job["POSTGL"].isYes();
}

bool movesStock(const Job &job)
{
    return job["CUTBAL"].orElse("Y").isYes();
}

std::string commit(books::Company &company, const Job &job, books::BillKind kind)
{
    return commitBill(company, kind, documentOf(job, kind == books::BillKind::Purchase, itemsOf(job)));
}

std::string commit(books::Company &company, const Job &job, books::CashKind kind)
{
    auto lines = readRows(job, {"STKCOD", "STKDES", "TRNVAL", "NETVAL"},
                          [](Value code, Value description, Value value, Value netValue) {
                              return books::ItemLine{.code = code.text(),
                                                     .description = description.text(),
                                                     .price = common::toBaht(value.amount()),
                                                     .value = value.amount(),
                                                     .netValue = netValue.amount()};
                          });
    const bool isPaidOut = kind == books::CashKind::OtherExpense || kind == books::CashKind::DepositPaid;
    return commitCashDocument(company, kind, documentOf(job, isPaidOut, std::move(lines)), paymentOf(job),
                              withholdingOf(job, "TAX"));
}

std::string commit(books::Company &company, const Job &job, books::SettlementKind kind)
{
    common::Satang total = 0;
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
    return commitOrder(company, kind, documentOf(job, isPurchase, itemsOf(job)),
                       job[isPurchase ? "RCVDAT" : "DLVDAT"].optionalDate());
}

std::string commitAdjustment(books::Company &company, const Job &job)
{
    const auto lines =
        readRows(job, {"STKCOD", "STKDES", "LOCCOD", "QTY", "UNITPR", "TFACTOR"},
                 [](Value code, Value description, Value warehouse, Value quantity, Value price, Value factor) {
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
                     if (!books::isOneOf(side.view(), "0 1") || amount.amount() < 0)
                         throw Refusal("BAD_LINE", "รายการของบัญชี \"{}\" ต้องเป็นเดบิตหรือเครดิตที่ไม่ติดลบ", {account.view()});
                     return books::VoucherLine{account.text(), amount.amount() * (side.view() == "0" ? 1 : -1),
                                               department.text(), description.text()};
                 });
    books::Heading heading = headingOf(job);
    heading.number = job["VOUCHER"].text();
    heading.remark = job["DESCRP"].text();
    return books::commitJournal(company, heading, std::move(lines), job["JNLTYP"].orElse("00").view());
}

std::string commitVatRecord(books::Company &company, const Job &job)
{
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
                                            .late = job["LATE"].isYes(),
                                            .remark = job["REMARK"].text()});
}

std::string commitWithholdingRecord(books::Company &company, const Job &job)
{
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
    for (const Value &value : job.values())
        values[books::upperCased(value.name())] = value.text();
    return values;
}

std::string upsertMaster(books::Company &company, const Job &job)
{
    return books::upsertMaster(company, upper(job["TARGET"].required()), job["ENTITYCODE"].view(), masterValues(job));
}

} // namespace jobs
