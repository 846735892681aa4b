// How a reader of a sheet names a cell that it cannot take, so that the user finds it where Excel shows it.
#pragma once

#include "common/typed_amount.h"

#include <QStringList>

namespace kavolin {

/// The words after a cell's column for a formula that was saved without its result.
inline constexpr auto uncalculatedFormula = "มีสูตรแต่ไม่มีค่าที่คำนวณไว้ กรุณาเปิดแล้วบันทึกใน Excel";

/// The words after a cell's column for one of Excel's error values, such as "#N/A".
QString errorValueFault(const QString &text);

/// Whether the text holds a character that the file's encoding could not read, which the reading made U+FFFD.
inline bool isGarbled(const QString &text)
{
    return text.contains(QChar::ReplacementCharacter);
}

/// What is said of such a heading, whose column then matches none and would go unread.
QString garbledHeading(const QString &heading);

/// "A" for column 0, "AA" for 26.
QString columnLetters(qsizetype column);

/// "ชีต "ผังบัญชี" แถว 4: ", or "แถว 4: " without a sheet, as in a text file. The row counts from 1.
QString rowPlace(const QString &sheetName, qsizetype row);

/// "คอลัมน์ "ยอดยกมา"".
QString columnName(const QString &heading);

/// ""1,07" ใส่จุลภาค (,) ผิดตำแหน่ง …", as the import names it.
QString amountFault(const QString &typed, common::AmountProblem problem);

/// Why a text file's row holds more than its headings, with the advice that fits the file's separator; empty where it
/// does not. A value written with the separator in it and without quotes ("1,000") falls into two fields and shifts
/// those after it: the row has a value past the last heading, or more fields than the heading row, an empty last one
/// among them (`…,1,500.00,`). Excel gives every row as many fields as its widest, the heading row too.
QString pastHeadingsFault(const QStringList &headings, const QStringList &row, char16_t separator);

/// The first of the cells named, and how many more there are; none without any.
QString firstOfNamed(const QStringList &named);

} // namespace kavolin
