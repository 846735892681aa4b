/*
 * Converts between UTF-16 and TIS-620 one unit at a time through the shared character functions,
 * so both sides have equal length.
 */
#include "app/foundation/tis620.h"

#include "common/tis620.h"

#include <algorithm>

namespace kavolin {

QByteArray encodeTis620(QStringView text)
{
    // Left unfilled because the transform writes every byte; a surrogate pair becomes two.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::transform(text.utf16(), text.utf16() + text.size(), bytes.data(), common::toTis620);
    return bytes;
}

QString decodeTis620(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    std::transform(bytes.begin(), bytes.end(), text.data(), common::fromTis620);
    return text;
}

bool fitsTis620(QStringView text)
{
    return std::all_of(text.utf16(), text.utf16() + text.size(), common::isTis620);
}

} // namespace kavolin
