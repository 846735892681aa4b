// A copy of a company's tables, made before a write or a restore.
#pragma once

#include <QDateTime>
#include <QString>

namespace kavolin {

struct RestorePoint {
    QString name; ///< Of its folder inside the company's mv_backup.
    QString path;
    QDateTime time;
    int fileCount = 0;
    qint64 totalBytes = 0;
    bool isPreRestore = false; ///< The safety copy made before a restore.

    bool operator==(const RestorePoint &) const = default;
};

} // namespace kavolin
