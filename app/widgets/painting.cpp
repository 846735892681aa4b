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

void paintFocusRing(QPainter &painter, const QWidget &control, double radius)
{
    if (!control.hasFocus() || !control.window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    paintBox(painter, control.rect(), Qt::NoBrush, theme::surface, radius, 3);
    paintBox(painter, control.rect(), Qt::NoBrush, theme::blue, radius, 2);
}

} // namespace kavolin
