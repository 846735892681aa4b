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
    if (options.bookVat == VatMode::None || asked == "N")
        return VatMode::None;
    if (asked.empty())
        return usual;
    return asked == "I" ? VatMode::Included : VatMode::OnTop;
}

VatSplit addVat(Prepared &prepared, Satang total, const std::vector<Satang> &lineValues, VatMode mode, Rate rate)
{
    const VatSplit split = splitVat(total, mode, rate);
    prepared.header["flgvat"] = std::to_string(static_cast<int>(mode));
    prepared.header["vatrat"] = percent(mode == VatMode::None ? 0 : rate);
    prepared.header["netval"] = baht(split.netval);
    prepared.header["vatamt"] = baht(split.vatamt);
    prepared.header["netamt"] = baht(split.netamt);

    const std::vector<Satang> shares = shareOut(split.netval, lineValues);
    for (std::size_t index = 0; index < shares.size(); ++index)
        prepared.lines[index]["netval"] = baht(shares[index]);
    return split;
}

Withholding withholdingOf(Fields &bill, std::string_view rateColumn, std::string_view amountColumn, Satang base)
{
    const Rate rate = bill.rate(rateColumn);
    const Satang given = bill.money(amountColumn, Sign::NotNegative);
    if (given == 0)
        return {percentOf(base, rate), rate};
    if (given < base && rate > 0 && !isShareOf(given, base, rate, false) && !bill.failed("amount")) {
        bill.fault(amountColumn, common::formatSatang(given) + " บาท ไม่ตรงกับอัตรา " + percent(rate).dump() +
                                     "% ของยอดก่อนภาษี " + common::formatSatang(base) + " บาท ซึ่งเป็น " +
                                     common::formatSatang(percentOf(base, rate)) + " บาท กรุณาแก้ช่องนี้หรือ " +
                                     columnLabel(rateColumn) + " ให้ตรงกัน หรือเว้นช่องใดช่องหนึ่งว่างไว้");
    }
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
    return fromFine(rate * 100);
}

} // namespace server
