// A workbook stores dates, times and percentages as numbers; only a cell's number format tells them apart.
#pragma once

#include <QList>

#include <string_view>

namespace kavolin::xlsx {

class Package;

enum class CellFormat : quint8 { number, date, time, duration, percentage };

/// What a format code such as "[$-107041E]d mmm yyyy;@" shows.
CellFormat formatOfCode(const QString &code);

/// The format of each cell style, by the index that cells use.
QList<CellFormat> readCellFormats(const Package &package, const QString &stylesPart);

/// The text of a stored number. A percentage reads as it is shown, "5%" for 0.05, so that it is never taken for
/// an amount.
QString numberText(std::string_view stored, CellFormat format, bool countsFrom1904);

} // namespace kavolin::xlsx
