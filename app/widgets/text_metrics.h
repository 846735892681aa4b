// How wide a line of text is, and where it is cut, measured once for each text and font.
#pragma once

#include <QString>

class QFont;

namespace kavolin {

/// QFontMetrics::horizontalAdvance.
int textWidth(const QString &text, const QFont &font);

/// QFontMetrics::elidedText with an ellipsis on the right.
QString elidedText(const QString &text, const QFont &font, int width);

} // namespace kavolin
