#include "app/sheets/cell_faults.h"

namespace kavolin {

QString errorValueFault(const QString &text)
{
    return '"' + text + "\" เป็นค่าผิดพลาดของ Excel ไม่ใช่ข้อมูล กรุณาแก้สูตรหรือค่าในเซลล์นี้ใน Excel";
}

QString rowPlace(const QString &sheetName, qsizetype row)
{
    const QString place = QString("แถว %1: ").arg(row);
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

QString firstOfNamed(const QStringList &named)
{
    if (named.size() <= 1)
        return named.value(0);
    return named.first() + QString(" (และยังมีอีก %1 ช่องในไฟล์นี้)").arg(named.size() - 1);
}

} // namespace kavolin
