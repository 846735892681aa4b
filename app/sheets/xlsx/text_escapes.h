// A workbook writes a character that XML cannot hold as "_x000D_".
#pragma once

#include <QString>

namespace kavolin::xlsx {

QString escapeText(QString text);
QString unescapeText(QString text);

} // namespace kavolin::xlsx
