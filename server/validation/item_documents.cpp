// Documents whose lines are a quantity times a price: bills, credit notes, orders and stock adjustments.
#include "server/validation/rules.h"

#include <cmath>

namespace server {

namespace {

constexpr int maxCreditDays = 999;

constexpr int billPriceDecimals = 2; // The layout of a bill keeps two, that of an order or adjustment four.
constexpr int finePriceDecimals = 4;

/// Whether the typed number has more decimals than are kept.
bool losesDecimals(double typed, int decimals)
{
    const double scaled = typed * std::pow(10.0, decimals);
    return std::abs(scaled - std::round(scaled)) > 1e-6;
}

/// Names a quantity or price whose cut to the kept decimals changes the line's value, which was worked out from the
/// figures as typed.
void checkKeptValue(Fields &line, Satang kept, int priceDecimals)
{
    if (line.failed("qty") || line.failed("unitpr"))
        return;
    const double quantity = line.typed("qty");
    const double unitPrice = line.typed("unitpr");
    const Satang typed = common::toSatang(quantity * unitPrice);
    if (typed == kept)
        return;
    const std::string values =
        "มูลค่ารายการจึงเป็น " + common::formatSatang(kept) + " บาท ไม่ใช่ " + common::formatSatang(typed) + " บาท";
    if (losesDecimals(quantity, finePriceDecimals)) {
        line.fault("qty",
                   "มีทศนิยมเกิน 4 ตำแหน่งที่ Express เก็บได้ " + values + " กรุณาปัดจำนวนเอง แล้วแก้ราคาหรือส่วนลดให้ได้ยอดที่ต้องการ");
    }
    if (losesDecimals(unitPrice, priceDecimals)) {
        line.fault("unitpr", "มีทศนิยมเกิน " + std::to_string(priceDecimals) + " ตำแหน่งที่ Express เก็บได้ " + values +
                                 " กรุณาปัดราคาเอง แล้วใส่ส่วนลดรายบรรทัดให้ได้ยอดที่ต้องการ");
    }
}

/// Names a line's value, where the row gives one, that is not the value that the line will have: a row exported from a
/// line that was kept at another value, or one edited by hand, would otherwise come back at that one.
void checkGivenValue(Fields &line, const Json &job, Satang discount, Satang value)
{
    if (!line.has("trnval") || line.failed("qty") || line.failed("unitpr") || line.failed("line_disc"))
        return;
    const std::size_t faultsBefore = line.faultCount();
    const Satang given = line.money("trnval", Sign::Any);
    if (line.faultCount() > faultsBefore || given == value)
        return;
    const bool hasDiscount = job.contains("line_disc");
    const std::string reckoned = std::string("จำนวน × ราคาต่อหน่วย") + (hasDiscount ? " − ส่วนลดรายบรรทัด" : "") + " = " +
                                 job["qty"].dump() + " × " + job["unitpr"].dump() +
                                 (hasDiscount ? " − " + common::formatSatang(discount) : "") + " = " +
                                 common::formatSatang(value) + " บาท";
    line.fault("trnval", common::formatSatang(given) + " บาท ไม่ตรงกับ " + reckoned +
                             " ซึ่งเป็นมูลค่าที่จะบันทึกเข้า Express กรุณาแก้ราคาต่อหน่วย" + (hasDiscount ? "หรือส่วนลดรายบรรทัด" : "") +
                             "ให้ได้ " + common::formatSatang(given) + " บาท หรือแก้ช่องนี้เป็น " +
                             common::formatSatang(value) + " บาท ถ้ายอดนั้นถูกต้อง");
}

/// Adds the line's product, quantity and price to `job`, and gives their value as Express keeps them.
Satang addItem(Json &job, Fields &line, Sign quantitySign, int priceDecimals)
{
    job["stkcod"] = line.code("stkcod", Need::Required);
    job["stkdes"] = line.text("stkdes");
    job["loccod"] = orElse(line.code("loccod"), defaultWarehouse);
    const Fine quantity = line.fine("qty", quantitySign);
    const Fine unitPrice = keptTo(line.fine("unitpr", Sign::NotNegative), priceDecimals);
    job["qty"] = fromFine(quantity);
    job["unitpr"] = fromFine(unitPrice);
    job["tfactor"] = 1;

    const auto value = priceOf(quantity, unitPrice);
    if (!value)
        checkTotal(line, "unitpr", maxAmount + 1);
    else
        checkKeptValue(line, *value, priceDecimals);
    return value.value_or(0);
}

/// The discount in this column; 0 when it is more than the value that it reduces.
Satang discountOn(Satang value, bool valueIsKnown, Fields &fields, std::string_view column)
{
    const Satang discount = fields.money(column, Sign::NotNegative);
    if (discount <= value)
        return discount;
    if (valueIsKnown) {
        fields.fault(column, common::formatSatang(discount) + " บาท มากกว่ายอดก่อนหักส่วนลด กรุณาแก้ให้ไม่เกิน " +
                                 common::formatSatang(value) + " บาท");
    }
    return 0;
}

Prepared preparePricedDocument(const Module &module, Fields &bill, const Options &options, int priceDecimals)
{
    Prepared prepared{.header = documentHeader(module, bill, options)};
    prepared.header["paytrm"] = bill.whole("paytrm", maxCreditDays);

    std::vector<Satang> lineValues;
    Satang amount = 0;
    const auto pricesAreKnown = [&] { return !bill.failed("qty") && !bill.failed("unitpr"); };
    for (Fields &line : bill.lines()) {
        Json &job = prepared.lines.emplace_back();
        const Satang gross = addItem(job, line, Sign::Positive, priceDecimals);
        const Satang discount = discountOn(gross, gross > 0 || pricesAreKnown(), line, "line_disc");
        job["line_disc"] = baht(discount);
        job["trnval"] = baht(lineValues.emplace_back(gross - discount));
        checkGivenValue(line, job, discount, lineValues.back());
        amount += lineValues.back();
    }

    const Satang discount = discountOn(amount, pricesAreKnown() && !lineValues.empty(), bill, "bill_disc");
    const Satang total = amount - discount;
    prepared.header["amount"] = baht(amount);
    prepared.header["discamt"] = baht(discount);
    prepared.header["aftdisc"] = baht(total);
    prepared.header["total"] = baht(total);
    const VatSplit split =
        addVat(prepared, bill, total, lineValues, vatModeOf(bill, options, VatMode::Included), options.vatRate);
    checkTotal(bill, "unitpr", std::max(amount, split.netamt));
    return prepared;
}

/// A document that moves stock and enters the books.
Prepared prepareBill(const Module &module, Fields &bill, const Options &options, const std::string &recordType)
{
    Prepared prepared = preparePricedDocument(module, bill, options, billPriceDecimals);
    Json &header = prepared.header;
    const bool hasVat = header["flgvat"] != "0";
    header["rectyp"] = recordType;
    header["vat"] = yesNo(hasVat);
    header["remark"] = bill.text("remark");
    header["cutbal"] = yesNo(options.cutBalance);
    header["postgl"] = yesNo(options.postLedger);
    return prepared;
}

} // namespace

Prepared prepareInvoice(const Module &module, Fields &bill, const Options &options)
{
    Prepared prepared = prepareBill(module, bill, options, options.rectyp);
    if (module.isPurchase())
        prepared.header["refnum"] = bill.code("refnum");
    if (bill.has("youref"))
        prepared.header["youref"] = bill.text("youref");
    return prepared;
}

Prepared prepareCreditNote(const Module &module, Fields &bill, const Options &options)
{
    Prepared prepared = prepareBill(module, bill, options, "5");
    prepared.header["youref"] = bill.code("youref");
    return prepared;
}

Prepared prepareOrder(const Module &module, Fields &bill, const Options &options)
{
    Prepared prepared = preparePricedDocument(module, bill, options, finePriceDecimals);
    const char *dueColumn = module.isPurchase() ? "rcvdat" : "dlvdat";
    const std::string documentDate = prepared.header["docdat"];
    prepared.header[dueColumn] = orElse(bill.date(dueColumn), documentDate);
    prepared.header["youref"] = bill.text("youref");
    return prepared;
}

Prepared prepareStockAdjustment(const Module &module, Fields &bill, const Options &options)
{
    Prepared prepared{.header = documentHeader(module, bill, options)};
    Satang total = 0;
    for (Fields &line : bill.lines()) {
        Json &job = prepared.lines.emplace_back();
        const Satang value = addItem(job, line, Sign::NotZero, finePriceDecimals);
        checkGivenValue(line, job, 0, value);
        total += value;
    }
    checkTotal(bill, "unitpr", total);

    if (!bill.failed("loccod")) // It is the first line's, and has been reported there.
        prepared.header["loccod"] = orElse(bill.code("loccod"), defaultWarehouse);
    prepared.header["cutbal"] = yesNo(options.cutBalance);
    prepared.header["netamt"] = baht(total);
    return prepared;
}

} // namespace server
