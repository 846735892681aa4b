/*
 * Turns the engine's VAT export into one book with a purchase side, a sales side and totals per
 * filing period. Each record first gets its period and date in display form, then goes in one step
 * to its side's list, that side's totals and its period's totals, so the three agree. Both lists
 * are sorted once the records are in.
 */
#include "app/exchange/export/vat_book.h"

#include "common/decimal.h"

#include <algorithm>

namespace kavolin {
namespace {

// "20260501" gives "2026-05"; a text under six characters stays as it is.
QString periodKey(const QString &period)
{
    // Thai letters sort after digits, so in the period map this key comes after the dated ones.
    if (period.isEmpty())
        return "ไม่ระบุงวด";
    return period.size() < 6 ? period : period.left(4) + '-' + period.mid(4, 2);
}

bool comparePurchaseVat(const VatBookRecord &left, const VatBookRecord &right)
{
    // When just one of the two has a number, the left goes first exactly if the right is the one
    // without.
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
    if (record.isCancelled()) {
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
    forEachVatRecord(text, [&](VatBookRecord record) {
        // Must come before the map lookup, which files the totals under this display form.
        record.vatprd = periodKey(record.vatprd);
        record.vatdat = compactDateToIso(record.vatdat);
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
