/*
 * Builds display texts from fixed patterns instead of the system locale. Amounts and counts share
 * insertThousandsComma, and the numeric Thai dates share dayMonthYear, which prints the year it is
 * given: its callers must add the Buddhist-era offset first.
 */
#include "app/foundation/text_formats.h"

#include "app/foundation/restore_point.h"
#include "common/calendar.h"
#include "common/decimal.h"

#include <algorithm>
#include <array>

namespace kavolin {

namespace {

/// Groups the digits in front of the decimal point.
QString insertThousandsComma(QString number)
{
    const qsizetype firstDigit = number.startsWith('-') ? 1 : 0;
    const qsizetype point = number.indexOf('.');
    // Works from right to left, so that an inserted comma does not shift the places still to come.
    // "-1234567.50" has its point at 8: commas go in at 5 and then at 2, giving "-1,234,567.50".
    // "-123.00" starts at 1, which is not past firstDigit, and gets none.
    for (qsizetype at = (point < 0 ? number.size() : point) - 3; at > firstDigit; at -= 3)
        number.insert(at, ',');
    return number;
}

QString dayMonthYear(int day, int month, int year)
{
    return QString::asprintf("%02d/%02d/%d", day, month, year);
}

} // namespace

QString formatFixed(double value, int decimals)
{
    return QString::fromStdString(common::formatFixed(value, decimals));
}

QString formatMoney(double amount)
{
    return insertThousandsComma(formatFixed(amount, 2));
}

QString formatThousands(qint64 number)
{
    return insertThousandsComma(QString::number(number));
}

QString formatFileSize(const RestorePoint &point)
{
    constexpr double kilobyte = 1024;
    const auto bytes = static_cast<double>(point.totalBytes);
    // 1572864 bytes give "1.5 MB" and 1023 give "1023 B"; one byte short of a megabyte rounds to
    // "1024 KB".
    if (bytes >= kilobyte * kilobyte)
        return formatFixed(bytes / kilobyte / kilobyte, 1) + " MB";
    return bytes < kilobyte ? formatFixed(bytes, 0) + " B" : formatFixed(bytes / kilobyte, 0) + " KB";
}

QString formatRestorePointTime(const RestorePoint &point)
{
    return formatDateThai(point.time.date()) + " เวลา " + point.time.time().toString(Qt::ISODate);
}

QString formatYmdThai(const QString &ymd)
{
    QString text = ymd.trimmed();
    bool hasYear = false, hasMonth = false, hasDay = false;
    const int year = text.left(4).toInt(&hasYear);
    const int month = text.mid(4, 2).toInt(&hasMonth);
    const int day = text.mid(6).toInt(&hasDay);
    if (text.size() != 8 || !hasYear || !hasMonth || !hasDay)
        return text;
    // A year above 2399 is taken as Buddhist already, so "25690507" and "20260507" both give
    // "07/05/2569".
    return dayMonthYear(day, month, year > 2399 ? year : year + common::buddhistEraOffset);
}

QString formatDateThai(QDate date)
{
    return dayMonthYear(date.day(), date.month(), date.year() + common::buddhistEraOffset);
}

QString formatYmd(QDate date)
{
    // The zero padding keeps the eight characters that formatYmdThai requires.
    return QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day());
}

QString formatTimestamp(const QDateTime &time)
{
    return time.toString("yyyy-MM-dd HH:mm:ss");
}

QString formatPeriod(int year, int month)
{
    return QString::asprintf("%04d%02d", year, month);
}

QString thaiMonthName(int month)
{
    static constexpr std::array names{"มกราคม",  "กุมภาพันธ์", "มีนาคม",  "เมษายน", "พฤษภาคม",  "มิถุนายน",
                                      "กรกฎาคม", "สิงหาคม",  "กันยายน", "ตุลาคม",  "พฤศจิกายน", "ธันวาคม"};
    // The clamp keeps the index inside the array: 0 gives the first name and 13 the last.
    return names[std::clamp(month, 1, 12) - 1];
}

QString formatMonthThai(int year, int month)
{
    return thaiMonthName(month) + ' ' + QString::number(year + common::buddhistEraOffset);
}

} // namespace kavolin
