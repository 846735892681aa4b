/*
 * Writes and splits the "|" separated lines that the app and the engine exchange.
 */
#include "app/engine/engine_lines.h"

namespace kavolin {

QString jobLine(const QString &key, const QString &value)
{
    return key + '|' + QString(value).replace('|', ' ');
}

void forEachRecord(QStringView text, const std::function<void(const QStringList &)> &take)
{
    for (QStringView line : text.tokenize(u'\n')) {
        // Lines may end in "\r\n"; without this the last field would keep the "\r".
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            take(line.toString().split('|'));
    }
}

QMap<QString, QString> keyValues(const QStringList &fields)
{
    QMap<QString, QString> values;
    for (const QString &field : fields) {
        // Splits at the first "=" only: "A=B=C" gives A the value "B=C", while "=5" has no key and
        // is skipped.
        if (const qsizetype equals = field.indexOf('='); equals > 0)
            values.insert(field.left(equals), field.mid(equals + 1));
    }
    return values;
}

} // namespace kavolin
