// How amounts, counts, sizes and dates are shown, the same on every page and under every system locale.
#pragma once

#include <QDateTime>
#include <QString>

namespace kavolin {

struct RestorePoint;

/// "1234.50" for two decimals. Halves of the stored value go away from zero.
QString formatFixed(double value, int decimals);

/// "-1,234.50".
QString formatMoney(double amount);

/// "-1,234".
QString formatThousands(qint64 number);

inline QString formatCount(qint64 count)
{
    return formatThousands(count);
}

/// "512 B", "3 KB" or "1.5 MB".
QString formatFileSize(const RestorePoint &point);

/// "07/05/2569 เวลา 09:03:04".
QString formatRestorePointTime(const RestorePoint &point);

/// "20260507" as "07/05/2569"; any other text comes back trimmed.
QString formatYmdThai(const QString &ymd);

/// "07/05/2569".
QString formatDateThai(QDate date);

/// "20260507", as dates travel to the engine.
QString formatYmd(QDate date);

/// "2026-05-07 09:03:04".
QString formatTimestamp(const QDateTime &time);

/// "202605", as periods travel.
QString formatPeriod(int year, int month);

/// The name of month 1 to 12; a number outside is taken as the nearest month.
QString thaiMonthName(int month);

/// "พฤษภาคม 2569" for a Christian year.
QString formatMonthThai(int year, int month);

} // namespace kavolin
