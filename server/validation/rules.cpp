/*
 * Holds the steps that the rules of the different modules share: starting a header, choosing the
 * VAT mode, reckoning totals and withholding, and turning integers into JSON numbers. A rule
 * typically calls documentHeader, adds its lines, then passes the line values to addVat, whose
 * result feeds the withholding and the limit check. Problems are recorded on the bill as faults
 * and the functions still return a value, so that one pass can report several.
 */
#include "server/validation/rules.h"

#include "server/validation/columns.h"

namespace server {

Json documentHeader(const Module &module, Fields &bill, const Options &options)
{
    Json header;
    header["docnum"] = bill.code("docnum");
    header["prefix"] = options.prefix;
    header["doctyp"] = options.doctyp;
    header["docdat"] = bill.date("docdat", Need::Required);
    // Without a party column the header gets neither a party nor a `slmcod`.
    if (module.partyColumn) {
        header[module.partyColumn] = bill.code(module.partyColumn, Need::Required);
        header["slmcod"] = bill.code("slmcod");
    }
    header["depcod"] = bill.code("depcod");
    header["userid"] = options.userid;
    return header;
}

VatMode vatModeOf(Fields &bill, const Options &options, VatMode usual)
{
    const std::string asked = bill.choice("vat_mode", "I, E, N");
    // A book without VAT wins even when the bill asks for `I` or `E`; `usual` counts only when the
    // bill leaves the column blank.
    if (options.bookVat == VatMode::None || asked == "N")
        return VatMode::None;
    if (asked.empty())
        return usual;
    return asked == "I" ? VatMode::Included : VatMode::OnTop;
}

namespace {

std::string vatModeText(VatMode mode, Rate rate)
{
    if (mode == VatMode::None)
        return "แบบไม่มี VAT";
    return std::string(mode == VatMode::Included ? "แบบราคารวม VAT " : "แบบ VAT นอก ") + percent(rate).dump() + "%";
}

/// The totals follow from the lines, the bill's discount and its VAT, to the satang; what follows from a figure that
/// has been named is not named again.
void checkGivenTotals(Fields &bill, const VatSplit &split, VatMode mode, Rate rate)
{
    for (const char *figure : {"qty", "unitpr", "line_disc", "trnval", "bill_disc", "amount", "vat_mode"}) {
        if (bill.failed(figure))
            return;
    }
    for (const auto &[column, reckoned] :
         {std::pair{"netval", split.netval}, std::pair{"vatamt", split.vatamt}, std::pair{"netamt", split.netamt}}) {
        if (!bill.has(column))
            continue;
        // If reading the figure itself adds a fault, the count rises and the comparison is
        // skipped, so one column is not reported twice. The comparison has no tolerance: 107.01
        // against a reckoned 107.00 is a fault.
        const std::size_t faultsBefore = bill.faultCount();
        const Satang given = bill.money(column, Sign::Any);
        if (bill.faultCount() > faultsBefore || given == reckoned)
            continue;
        bill.fault(column, common::formatSatang(given) + " บาท ไม่ตรงกับ " + common::formatSatang(reckoned) +
                               " บาท ที่คำนวณจากรายการและส่วนลดท้ายบิล " + vatModeText(mode, rate) +
                               " ซึ่งเป็นยอดที่จะบันทึกเข้า Express กรุณาแก้ราคา ส่วนลด หรือ " + columnLabel("vat_mode") +
                               " ให้ได้ยอดนี้ หรือเว้นช่องนี้ว่างไว้ถ้ายอดที่คำนวณถูกต้อง");
    }
}

} // namespace

// `lineValues` must hold one value for each entry of prepared.lines, in the same order.
VatSplit addVat(Prepared &prepared, Fields &bill, Satang total, const std::vector<Satang> &lineValues, VatMode mode,
                Rate rate)
{
    const VatSplit split = splitVat(total, mode, rate);
    checkGivenTotals(bill, split, mode, rate);
    // The enum's number is what gets written, so renumbering VatMode would change the data sent to
    // Express.
    prepared.header["flgvat"] = std::to_string(static_cast<int>(mode));
    prepared.header["vatrat"] = percent(mode == VatMode::None ? 0 : rate);
    prepared.header["netval"] = baht(split.netval);
    prepared.header["vatamt"] = baht(split.vatamt);
    prepared.header["netamt"] = baht(split.netamt);

    // The net value is spread after the discount and VAT are settled, so the lines add up to the
    // header: two lines of 53.50 with 7 % included have a net of 100.00 and get 50.00 each.
    const std::vector<Satang> shares = shareOut(split.netval, lineValues);
    for (std::size_t index = 0; index < shares.size(); ++index)
        prepared.lines[index]["netval"] = baht(shares[index]);
    return split;
}

// The columns are passed in because bills and single tax records name them differently. The base,
// however, must come from a column named `amount`, whose failure silences the faults here.
Withholding withholdingOf(Fields &bill, std::string_view rateColumn, std::string_view amountColumn, Satang base)
{
    const Rate rate = bill.rate(rateColumn);
    const Satang given = bill.money(amountColumn, Sign::NotNegative);
    // A blank or zero amount leaves the tax to the rate, and with no rate either the result is
    // zero.
    if (given == 0)
        return {percentOf(base, rate), rate};
    if (given < base && rate > 0 && !isShareOf(given, base, rate, false) && !bill.failed("amount")) {
        bill.fault(amountColumn, common::formatSatang(given) + " บาท ไม่ตรงกับอัตรา " + percent(rate).dump() +
                                     "% ของยอดก่อนภาษี " + common::formatSatang(base) + " บาท ซึ่งเป็น " +
                                     common::formatSatang(percentOf(base, rate)) + " บาท กรุณาแก้ช่องนี้หรือ " +
                                     columnLabel(rateColumn) + " ให้ตรงกัน หรือเว้นช่องใดช่องหนึ่งว่างไว้");
    }
    // The amount given is kept even where it differs from the rate by a rounding. With no rate,
    // 300 of 10000 yields 300, or 3 %. The cap keeps a tax just below the base from rounding up to
    // 100 %. The base cannot be zero here, as it exceeds a positive amount.
    if (given < base)
        return {given, rate > 0 ? rate : std::min(common::scaleRounded(given, wholeRate, base), wholeRate - 1)};

    if (!bill.failed("amount")) {
        bill.fault(amountColumn, common::formatSatang(given) + " บาท ต้องน้อยกว่ายอดก่อนภาษี " + common::formatSatang(base) +
                                     " บาท กรุณาแก้ยอดภาษีที่หัก");
    }
    return {};
}

void checkTotal(Fields &bill, std::string_view column, Satang total)
{
    if (std::abs(total) > maxAmount)
        bill.fault(column, "ทำให้ยอดรวมของบิลเกิน " + common::formatSatang(maxAmount) + " บาท กรุณาตรวจสอบตัวเลข");
}

Json baht(Satang amount)
{
    return common::toBaht(amount);
}

Json fromFine(Fine value)
{
    constexpr Fine one = 10'000;
    return value % one == 0 ? Json(value / one) : Json(static_cast<double>(value) / one);
}

Json percent(Rate rate)
{
    // Hundredths of a percent become ten-thousandths: 700 turns into 70000 and prints as 7, while
    // 750 prints as 7.5.
    return fromFine(rate * 100);
}

} // namespace server
