#include "app/exchange/export/vat_book.h"

#include "app/engine/engine_lines.h"
#include "common/decimal.h"

#include <algorithm>
#include <utility>

namespace kavolin {
namespace {

constexpr qsizetype minFields = 18;

QString periodKey(const QString &period)
{
    if (period.isEmpty())
        return "ไม่ระบุงวด";
    return period.size() < 6 ? period : period.left(4) + '-' + period.mid(4, 2);
}

VatBookRecord recordOf(const QStringList &fields)
{
    const auto text = [&](int position) { return fields.value(position).trimmed(); };
    const auto code = [&](int position) { return text(position).toUpper(); };
    const auto amount = [&](int position) { return common::parseNumber(fields[position].toStdString()).value_or(0); };
    return {
        .vatrec = code(0),
        .vatprd = periodKey(text(1)),
        .newnum = text(2),
        .vatdat = compactDateToIso(fields[3]),
        .docnum = text(5),
        .refnum = text(6),
        .depcod = text(7),
        .prenam = text(8),
        .descrp = text(9),
        .taxid = text(10),
        .orgnum = text(11),
        .amt01 = amount(12),
        .vat01 = amount(13),
        .amtrat0 = amount(14),
        .late = code(15),
        .selfAdded = code(16),
        .docstat = code(17),
        .remark = text(18),
    };
}

bool comparePurchaseVat(const VatBookRecord &left, const VatBookRecord &right)
{
    if (left.newnum.isEmpty() != right.newnum.isEmpty())
        return right.newnum.isEmpty();
    return std::tie(left.newnum, left.vatdat, left.docnum) < std::tie(right.newnum, right.vatdat, right.docnum);
}

bool compareByVatDate(const VatBookRecord &left, const VatBookRecord &right)
{
    return std::tie(left.vatdat, left.docnum) < std::tie(right.vatdat, right.docnum);
}

} // namespace

void VatTotals::add(const VatBookRecord &record)
{
    if (record.docstat == "C") {
        ++cancelled;
        return;
    }
    ++count;
    pulled += record.newnum.isEmpty() ? 0 : 1;
    base += record.amt01;
    vat += record.vat01;
    zeroRatedBase += record.amtrat0;
    lateVat += record.late == "Y" ? record.vat01 : 0;
}

double VatBook::netVat() const
{
    return round2(sales.totals.vat - purchases.totals.vat);
}

VatBook parseVatBook(const QString &text)
{
    VatBook book;
    bool isHeader = true;
    forEachRecord(text, [&](const QStringList &fields) {
        if (std::exchange(isHeader, false) || fields.size() < minFields)
            return;
        const VatBookRecord record = recordOf(fields);
        VatPeriodTotals &period = book.periods[record.vatprd];
        const auto enter = [&](VatRegister &side, VatTotals &ofPeriod) {
            side.records.append(record);
            side.totals.add(record);
            ofPeriod.add(record);
        };
        if (record.vatrec == "P")
            enter(book.purchases, period.purchases);
        else if (record.vatrec == "S")
            enter(book.sales, period.sales);
    });
    std::ranges::sort(book.purchases.records, comparePurchaseVat);
    std::ranges::sort(book.sales.records, compareByVatDate);
    return book;
}

double round2(double amount)
{
    return common::toBaht(common::toSatang(amount));
}

QString compactDateToIso(const QString &text)
{
    const QString date = text.trimmed();
    bool isNumber = false;
    date.toInt(&isNumber);
    return date.size() == 8 && isNumber ? date.left(4) + '-' + date.mid(4, 2) + '-' + date.mid(6) : date;
}

} // namespace kavolin
