// TIS-620 for the app's own texts: the engine's files, the filing files, and the CSV files
// of Excel and of some banks.
#pragma once

#include <QByteArray>
#include <QString>

namespace kavolin {

/// One byte for each UTF-16 unit; "?" for one that TIS-620 lacks.
QByteArray encodeTis620(QStringView text);

QString decodeTis620(QByteArrayView bytes);

/// A text file that Excel or a bank saved: UTF-8 when it says so by a byte-order mark, which is dropped, or is valid
/// UTF-8 throughout; else TIS-620, as a Thai Windows writes it.
QString decodeTextFile(QByteArrayView bytes);

/// True when encodeTis620 loses nothing.
bool fitsTis620(QStringView text);

} // namespace kavolin
