// Single records of the withholding tax file and of the VAT book.
#include "server/validation/rules.h"

namespace server {

namespace {

constexpr int maxBranch = 99'999;

/// The first day of the filing month: the one named in the column, else that of `date`.
std::string filingPeriod(Fields &record, std::string_view column, const std::string &date)
{
    // Keeps the six digits of year and month and sets the day to 01, so a date ending in 15
    // becomes one ending in 01. An empty date does not throw, as substr accepts position 0 of an
    // empty string.
    const std::string day = orElse(record.date(column), date);
    return day.substr(0, 6) + "01";
}

// The part that both kinds of record have in common. The JSON type keeps insertion order, so the
// place of the call decides where these keys appear.
void addTaxpayer(Json &header, Fields &record)
{
    header["depcod"] = record.code("depcod");
    header["prenam"] = record.text("prenam");
    header["taxid"] = record.taxId("taxid");
    header["orgnum"] = record.whole("orgnum", maxBranch);
}

/// Somebody told only that a credit note's amount must be above 0 would drop the minus, and so add the tax.
Satang taxBaseOf(Fields &record, Satang zeroRated)
{
    // Any sign is read, so that a minus reaches the message written for credit notes below.
    const Satang base = record.money("amt01", Sign::Any);
    // A base of zero is accepted when there is a zero-rated amount, as for a sale that is wholly
    // zero-rated. A column that has already failed gets no second fault.
    if (base < 0)
        record.fault("amt01", "ต้องไม่ติดลบ ถ้าเป็นใบลดหนี้ อย่าลบเครื่องหมายลบออก กรุณาลบแถวนี้แล้วบันทึกเป็นเอกสารใบลดหนี้แทน");
    else if (base == 0 && zeroRated == 0 && !record.failed("amt01"))
        record.fault("amt01", "ต้องเป็นตัวเลขที่มากกว่า 0");
    return base;
}

} // namespace

// Builds one header and leaves the lines at their default, an empty array. The tax comes from the
// same withholdingOf that bills use, so a given amount and rate are held to the same tolerance.
Prepared prepareWithholding(const Module &, Fields &record, const Options &options)
{
    Json header;
    header["taxnum"] = record.code("taxnum", Need::Required);
    const std::string date = record.date("taxdat", Need::Required);
    header["taxdat"] = date;
    header["taxprd"] = filingPeriod(record, "taxprd", date);
    header["refnum"] = record.codeAs("refnum", "docnum");
    header["refdat"] = record.date("refdat");
    header["people"] = record.code("people");
    // The name may be left out when `people` gives a code for the person.
    header["name"] = record.text("name", record.has("people") ? Need::Optional : Need::Required);
    header["addr"] = record.text("addr");
    addTaxpayer(header, record);
    header["taxtyp"] = record.choice("taxtyp", withholdingForms, Need::Required);
    header["taxcond"] = orElse(record.choice("taxcond", "1, 2, 3"), "1");
    header["taxdes"] = record.text("taxdes");

    const Satang amount = record.money("amount", Sign::Positive);
    const Withholding withholding = withholdingOf(record, "taxrat", "taxamt", amount);
    header["amount"] = baht(amount);
    header["taxrat"] = percent(withholding.rate);
    header["taxamt"] = baht(withholding.tax);
    // Repeats the amount without taking off the tax: 1000.00 at 3 % gives `taxamt` 30.00 and
    // `netamt` 1000.00.
    header["netamt"] = baht(amount);
    header["userid"] = options.userid;
    return {.header = std::move(header)};
}

// Settles the record's two numbers first, then its amounts, where the tax given is compared with
// the base before either goes into the header.
Prepared prepareVatRecord(const Module &, Fields &record, const Options &options)
{
    Json header;
    header["vatrec"] = record.choice("vatrec", "P, S", Need::Required);
    const std::string date = record.date("vatdat", Need::Required);
    header["vatdat"] = date;
    header["docdat"] = orElse(record.date("docdat"), date);
    header["vatprd"] = filingPeriod(record, "vatprd", date);

    // No book numbers these records, so the tax invoice's number stands in for a missing one.
    const std::string invoice = record.code("refnum");
    // The invoice number may stand in only if it is also acceptable as a `docnum`; otherwise a
    // `docnum` has to be given.
    const bool invoiceStandsIn = !invoice.empty() && record.isCode("docnum", invoice);
    const std::string number = record.code("docnum", invoiceStandsIn ? Need::Optional : Need::Required);
    // Each number fills in for the other: an invoice `A1` alone gives `A1` in both, and so does a
    // `docnum` alone.
    header["docnum"] = orElse(number, invoice);
    header["refnum"] = orElse(invoice, number);
    header["descrp"] = record.text("descrp");
    addTaxpayer(header, record);
    // A blank and `N` are both written as an empty string.
    header["late"] = record.choice("late", "Y, N") == "Y" ? "Y" : "";
    header["remark"] = record.text("remark");

    // Read before the base, because taxBaseOf needs it to judge a base of zero.
    const Satang zeroRated = record.money("amtrat0", Sign::NotNegative);
    const Satang base = taxBaseOf(record, zeroRated);
    // With a negative base the tax may be negative too, so that a credit note gets the one message
    // about its base and not another about the sign of its tax.
    const Satang given = record.money("vat01", base < 0 ? Sign::Any : Sign::NotNegative);
    // Tested before the rate, so swapped columns get their own message instead of one about a
    // percentage.
    if (given > base && !record.failed("amt01")) {
        record.fault("vat01", "มากกว่ามูลค่าฐานภาษี (amt01) กรุณาตรวจสอบว่าใส่สลับช่องกันหรือไม่");
    } else if (given > 0 && options.vatRate > 0 && !isShareOf(given, base, options.vatRate, true) &&
               !record.failed("amt01")) {
        record.fault("vat01", common::formatSatang(given) + " บาท ไม่ตรงกับ " + percent(options.vatRate).dump() +
                                  "% ของมูลค่าฐานภาษี " + common::formatSatang(base) + " บาท ซึ่งเป็น " +
                                  common::formatSatang(percentOf(base, options.vatRate)) +
                                  " บาท กรุณาแก้ให้ตรงกับใบกำกับภาษี หรือเว้นช่องนี้ว่างไว้ให้คำนวณเอง");
    }
    // The tax as given is kept, even a satang away from the reckoned one: for a base of 100.00 at
    // 7 %, 6.99 to 7.01 pass unchanged. Blank or zero is replaced by the reckoned 7.00.
    const Satang vat = given > 0 ? given : percentOf(base, options.vatRate);
    header["amt01"] = baht(base);
    header["vat01"] = baht(vat);
    header["amtrat0"] = baht(zeroRated);
    header["vatamt"] = baht(vat);
    // Zero-rated value counts towards the total but bears no tax: 100.00, 7.00 and 50.00 make
    // 157.00.
    header["netamt"] = baht(base + vat + zeroRated);
    return {.header = std::move(header)};
}

} // namespace server
