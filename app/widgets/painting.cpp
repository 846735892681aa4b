#include "app/widgets/painting.h"

#include "app/widgets/theme/theme.h"

#include <QPainter>
#include <QWidget>

namespace kavolin {

void paintBox(QPainter &painter, const QRectF &rect, const QBrush &fill, const QColor &edge, double radius,
              double edgeWidth)
{
    const double inset = edge.alpha() ? edgeWidth / 2 : 0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(edge.alpha() ? QPen(edge, edgeWidth) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
}

void paintGlyph(QPainter &painter, const QRectF &square, const QString &name, const QColor &color)
{
    QFont font("Material Icons");
    font.setPixelSize(qRound(square.height()));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(square, Qt::AlignCenter, name);
    painter.restore();
}

void paintSpinner(QPainter &painter, const QRectF &square, int degrees, const QColor &color)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(square.adjusted(2, 2, -2, -2), -degrees * 16, 270 * 16);
}

void paintLine(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, const QColor &color,
               Qt::Alignment horizontal)
{
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    int left = rect.left();
    if (horizontal & (Qt::AlignRight | Qt::AlignHCenter))
        left += (rect.width() - metrics.horizontalAdvance(shown)) / (horizontal & Qt::AlignRight ? 1 : 2);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(left, rect.top() + qRound(rect.height() / 2.0 + font.pixelSize() * 0.36), shown);
}

void paintFocusRing(QPainter &painter, const QWidget &control, double radius)
{
    if (!control.hasFocus() || !control.window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    paintBox(painter, control.rect(), Qt::NoBrush, theme::surface, radius, 3);
    paintBox(painter, control.rect(), Qt::NoBrush, theme::blue, radius, 2);
}

} // namespace kavolin
