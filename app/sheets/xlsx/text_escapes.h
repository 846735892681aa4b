// A workbook writes a character that XML cannot hold as "_x000D_".
#pragma once

#include <QString>

namespace kavolin::xlsx {

/// What the writing library leaves to its caller: it escapes control characters itself, but not a text that looks
/// like an escape, nor U+0000, which ends its strings, nor U+FFFE and U+FFFF. The library measures what it is given,
/// so the text is cut to `maxLength` characters both before escaping and after, never inside a character or an escape.
QString escapeText(const QString &text, qsizetype maxLength);

QString unescapeText(QString text);

} // namespace kavolin::xlsx
