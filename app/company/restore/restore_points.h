// The restore points in a company's folder mv_backup: the engine makes one before each write, and a restore one of
// what it overwrites. These functions work on files, so they are called off the event loop.
#pragma once

#include "app/foundation/restore_point.h"

#include <QList>

namespace kavolin {

QString restorePointsDir(const QString &dataDir);

/// The time that a point's name spells as yyyyMMddHHmmss, else `lastModified`.
QDateTime restorePointTime(const QString &name, const QDateTime &lastModified);

/// Newest first. A folder without tables is no point.
QList<RestorePoint> listRestorePoints(const QString &dataDir);

/// Deletes the points older than 14 days, and says how many.
int pruneRestorePoints(const QString &dataDir, const QDateTime &now);

/// Copies the point's tables over the company's, and gives the path of the safety point that holds the replaced ones.
QString restoreFromPoint(const QString &dataDir, const RestorePoint &point, const QDateTime &now);

} // namespace kavolin
