// TIS-620 for the app's own texts: the engine's files, the filing files and some banks' statements.
#pragma once

#include <QByteArray>
#include <QString>

namespace kavolin {

/// One byte for each UTF-16 unit; "?" for one that TIS-620 lacks.
QByteArray encodeTis620(QStringView text);

QString decodeTis620(QByteArrayView bytes);

/// True when encodeTis620 loses nothing.
bool fitsTis620(QStringView text);

} // namespace kavolin
