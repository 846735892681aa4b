/*
 * Decides what kind of value a number format shows and writes stored numbers as text accordingly.
 * The styles part is read once into a list of formats, in which a cell's style index finds its
 * own. Dates become ISO texts with a time, percentages keep their sign, and other numbers are
 * written without an exponent. A number that does not fit its date or time format falls back to a
 * plain number.
 */
#include "app/sheets/xlsx/cell_formats.h"

#include "app/sheets/xlsx/package.h"
#include "common/decimal.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace kavolin::xlsx {
namespace {

using enum CellFormat;

constexpr qint64 secondsPerDay = 86'400;
constexpr double serialOfYear10000 = 2'958'466;
constexpr qsizetype maxStyles = 1'000'000;
// Longer codes are cut, which bounds the work of the patterns below.
constexpr qsizetype maxCodeLength = 255;
constexpr int maxExactDigits = 15; ///< Of a double, so that 0.07 × 100 shows as 7.

CellFormat builtInFormat(int id)
{
    // 27 to 58 are East Asian, 59 to 81 Thai: 67 and 68 are "t0%" and "t0.00%".
    static constexpr struct {
        int first;
        int last;
        CellFormat format;
    } ranges[] = {{9, 10, percentage}, {67, 68, percentage}, {14, 17, date}, {18, 21, time}, {22, 22, date},
                  {27, 31, date},      {32, 35, time},       {36, 36, date}, {45, 45, time}, {46, 46, duration},
                  {47, 47, time},      {50, 58, date},       {71, 74, date}, {75, 76, time}, {77, 77, date},
                  {78, 78, time},      {79, 79, duration},   {80, 80, time}, {81, 81, date}};
    for (const auto &range : ranges) {
        // Both ends belong to the range. Ids in no range, such as 48, and the -1 of a missing id
        // are numbers.
        if (id >= range.first && id <= range.last)
            return range.format;
    }
    return number;
}

/// True when writing the number anew would change nothing or, in a long whole number, lose digits.
bool isPlainDecimal(std::string_view text)
{
    if (text.starts_with('-'))
        text.remove_prefix(1);
    int points = 0;
    for (const char character : text) {
        if (character == '.')
            ++points;
        else if (character < '0' || character > '9')
            return false;
    }
    // A trailing zero fails the last test, and so does a trailing point, which sorts before '0':
    // "1.50" and "3." are written anew, "2.75" is not. Text without a point passes at once, so
    // `front` and `back` never see an empty text.
    return points == 0 || (text.size() <= 15 && text.front() != '.' && text.back() > '0');
}

QString clockText(qint64 seconds)
{
    // Hours do not wrap at a day, as durations need: 100,000 seconds give "27:46:40".
    return QString::asprintf("%02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
}

QString momentText(double serial, CellFormat format, bool countsFrom1904)
{
    // Rounded to whole seconds before the split, so a fraction just short of midnight carries into
    // the next day instead of showing 24:00:00. 44927.75 gives day 44927 and 64,800 seconds,
    // "2023-01-01T18:00:00".
    const qint64 seconds = std::llround(serial * secondsPerDay);
    const qint64 days = seconds / secondsPerDay;
    if (format == duration || (days == 0 && format == time))
        return clockText(seconds);

    // The 1900 system counts a 29 February 1900 that never was.
    const QDate dayZero = countsFrom1904 ? QDate(1904, 1, 1) : QDate(1899, 12, days < 60 ? 31 : 30);
    return dayZero.addDays(days).toString(Qt::ISODate) + 'T' + clockText(seconds % secondsPerDay);
}

/// A date before 1 January 1900 is rather the 0 of a formula over an empty cell; 1 January 1904 is a day.
bool isMoment(double serial, CellFormat format, bool countsFrom1904)
{
    if (format == number || serial < 0 || serial >= serialOfYear10000)
        return false;
    // Rounds as momentText does, so that both agree on which side of midnight a serial falls. In
    // the 1900 system a date of 0.5 stays the number 0.5, while a time of 0.5 is "12:00:00".
    return format != date || countsFrom1904 || std::llround(serial * secondsPerDay) >= secondsPerDay;
}

} // namespace

CellFormat formatOfCode(const QString &code)
{
    static const QRegularExpression elapsed(R"(\[(h+|m+|s+|ช+|น+|ท+)\])");
    static const QRegularExpression literals(R"("[^"]*"|[\\_*].)");
    // These would pass for symbols: "general" has the e of a year, "[red]" a d, and the zeros of
    // "ss.00" would make a time a number.
    static const QRegularExpression notSymbols(R"(\[[^\]]*\]|general|am/pm|(?<=[sท])\.0+)");

    // Literals go before the cut at the first semicolon, since a quoted one does not end a
    // section. "[$-107041E]d mmm yyyy;@" keeps its first part, and the "@" cannot make it a
    // number.
    QString symbols = code.left(maxCodeLength).toLower().remove(literals).section(';', 0, 0);
    // Must come before the brackets are removed, as they alone tell "[h]" from "h".
    if (symbols.contains(elapsed))
        return duration;
    symbols.remove(notSymbols);
    if (symbols.contains(u'%'))
        return percentage;

    const auto hasAnyOf = [&](QStringView letters) {
        return std::ranges::any_of(letters, [&](QChar letter) { return symbols.contains(letter); });
    };
    // Digits come before letters, so the E of "0.00E+00" is not taken for a year.
    if (hasAnyOf(u"0#?@"))
        return number;
    if (hasAnyOf(u"dybeวดป"))
        return date;
    if (hasAnyOf(u"hsชนท"))
        return time;
    // An m is a minute beside hours or seconds, which were found above; alone it is a month.
    return hasAnyOf(u"m") ? date : number;
}

QList<CellFormat> readCellFormats(const Package &package, const QString &stylesPart)
{
    QHash<int, CellFormat> custom;
    QList<CellFormat> formats;
    std::string list; // Formats and styles also stand in other lists, which cells do not refer to.
    package.forEachElement(stylesPart, [&](const Element &element) {
        const std::string_view name = element.name;
        if (name == "numFmts" || name == "cellXfs" || name == "cellStyleXfs" || name == "dxfs") {
            list = name;
        } else if (name == "numFmt" && list == "numFmts") {
            custom.insert(element.number("numFmtId"), formatOfCode(element.text("formatCode")));
        } else if (name == "xf" && list == "cellXfs") {
            const int id = element.number("numFmtId");
            // Every xf adds one entry, even for an unknown id, because cells refer to them by
            // position. A format that the file defines wins over a built-in one.
            formats.append(custom.value(id, builtInFormat(id)));
        }
        refuseAbove(custom.size() + formats.size(), maxStyles);
    });
    return formats;
}

QString numberText(std::string_view stored, CellFormat format, bool countsFrom1904)
{
    if (format == number && isPlainDecimal(stored))
        return QString::fromLatin1(stored);

    const auto value = common::parseNumber(stored);
    // What does not parse as a number is kept as text.
    if (!value)
        return QString::fromUtf8(stored).trimmed();
    if (format == percentage)
        return QString::number(*value * 100, 'g', maxExactDigits) + '%';
    if (isMoment(*value, format, countsFrom1904))
        return momentText(*value, format, countsFrom1904);
    // Gives the fewest digits that read back as the same double, so 1.50 becomes "1.5".
    return QString::number(*value, 'f', QLocale::FloatingPointShortest);
}

} // namespace kavolin::xlsx
