// TIS-620, as Windows' code page 874 has it, for the engine's files, the filing files and the text files of Excel and
// of some banks.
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
