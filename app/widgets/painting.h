// The few strokes of which our own widgets are drawn.
#pragma once

#include <QBrush>
#include <QRectF>
#include <QString>

class QFont;
class QPainter;
class QWidget;

namespace kavolin {

/// A rounded box whose border lies inside the rectangle.
void paintBox(QPainter &painter, const QRectF &rect, const QBrush &fill, const QColor &edge, double radius,
              double edgeWidth = 1);

/// A Material icon, named by its ligature such as "folder_open", filling the square.
void paintGlyph(QPainter &painter, const QRectF &square, const QString &name, const QColor &color);

/// The turning ring that stands in for an icon while its work runs.
void paintSpinner(QPainter &painter, const QRectF &square, int degrees, const QColor &color);

/// One line of text, cut with an ellipsis. Its tone marks may reach beyond a low rectangle.
void paintLine(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, const QColor &color,
               Qt::Alignment horizontal);

/// What QPainter::drawText draws, with its left end of the baseline at `baseline`, in the painter's pen.
void paintText(QPainter &painter, QPointF baseline, const QString &text, const QFont &font);

/// The ring around the control that the keyboard has reached; nothing for one that was merely clicked.
void paintFocusRing(QPainter &painter, const QWidget &control, double radius);

} // namespace kavolin
