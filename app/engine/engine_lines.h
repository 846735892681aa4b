// The lines of the engine's files: fields separated by "|".
#pragma once

#include <QMap>
#include <QStringList>

#include <functional>

namespace kavolin {

/// "KEY|value". The format has no escape, so a "|" inside the value is written as a space.
QString jobLine(const QString &key, const QString &value);

/// Calls `take` with the untrimmed fields of every line that is not blank.
void forEachRecord(QStringView text, const std::function<void(const QStringList &fields)> &take);

/// The fields of the form key=value, as written; a later key replaces an earlier one.
QMap<QString, QString> keyValues(const QStringList &fields);

} // namespace kavolin
