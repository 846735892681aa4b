/*
 * Builds the Thai wording for cells that cannot be taken, as fragments to be joined: rowPlace ends
 * in a colon and a space so that a column and its fault can follow. Only pastHeadingsFault also
 * judges whether there is a fault, by comparing widths.
 */
#include "app/sheets/cell_faults.h"

namespace kavolin {

QString errorValueFault(const QString &text)
{
    return '"' + text + "\" เป็นค่าผิดพลาดของ Excel ไม่ใช่ข้อมูล กรุณาแก้สูตรหรือค่าในเซลล์นี้ใน Excel";
}

QString garbledHeading(const QString &heading)
{
    return "หัวคอลัมน์ \"" + heading +
           "\" มีตัวอักษรที่อ่านไม่ออก ข้อมูลทั้งคอลัมน์จึงอ่านไม่ได้ กรุณาบันทึกไฟล์เป็นแบบ UTF-8 หรือแก้หัวคอลัมน์ แล้วเลือกไฟล์ใหม่";
}

QString columnLetters(qsizetype column)
{
    QString letters;
    // Letters have no zero, so 1 is taken off before each division. Column 27 starts with rest 28:
    // 27 % 26 gives "B", then rest 1 gives "A", so "AB".
    for (qsizetype rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(static_cast<char16_t>(u'A' + (rest - 1) % 26)));
    return letters;
}

QString rowPlace(const QString &sheetName, qsizetype row)
{
    const QString place = QString("แถว %1: ").arg(row);
    // The place is appended after the name is filled in, so a "%1" in a sheet's name stays as
    // typed.
    return sheetName.isEmpty() ? place : QString("ชีต \"%1\" ").arg(sheetName) + place;
}

QString columnName(const QString &heading)
{
    return "คอลัมน์ \"" + heading + '"';
}

QString amountFault(const QString &typed, common::AmountProblem problem)
{
    return '"' + typed + "\" " + QString::fromUtf8(common::amountProblemText(problem));
}

namespace {

/// Up to the last field that holds a value.
qsizetype widthOf(const QStringList &fields)
{
    // Empty fields between values count: "a", "", "c", "" has width 3, and a blank row 0.
    qsizetype width = fields.size();
    while (width > 0 && fields[width - 1].isEmpty())
        --width;
    return width;
}

} // namespace

QString pastHeadingsFault(const QStringList &headings, const QStringList &row, char16_t separator)
{
    const qsizetype headed = widthOf(headings);
    // A row longer than the heading row counts in full, empty fields too; otherwise only up to its
    // last value. With the headings "A", "B", "" the row "1", "2", "" passes as 2 against 2, while
    // "1", "2", "3" fails as 3 against 2.
    const qsizetype fields = row.size() > headings.size() ? row.size() : widthOf(row);
    if (fields <= headed)
        return {};
    const QString advice = separator == u'\t'
                               ? "ไฟล์นี้แบ่งช่องด้วยแท็บ ข้อความที่มีแท็บอยู่ข้างในต้องอยู่ในเครื่องหมายคำพูด กรุณาลบแท็บออกจากข้อความ"
                               : "ตัวเลขหรือข้อความที่มีจุลภาค (,) ต้องอยู่ในเครื่องหมายคำพูด";
    return QString("มีช่องมากกว่าหัวตาราง (แถวนี้มี %1 ช่อง แต่หัวตารางมี %2 ช่อง) %3 แล้วบันทึกไฟล์ใหม่จาก Excel "
                   "หรือใส่หัวตารางให้ทุกคอลัมน์")
        .arg(fields)
        .arg(headed)
        .arg(advice);
}

QString firstOfNamed(const QStringList &named)
{
    // An empty list gives an empty text, a single name stands without a count.
    if (named.size() <= 1)
        return named.value(0);
    return named.first() + QString(" (และยังมีอีก %1 ช่องในไฟล์นี้)").arg(named.size() - 1);
}

} // namespace kavolin
