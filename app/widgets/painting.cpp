/*
 * Draws boxes, icons, spinners, lines of text and focus rings straight onto the caller's QPainter.
 * paintLine cuts and aligns its text with the remembered measurements of text_metrics, then hands
 * it to paintText, which replays glyphs it has shaped before; paintFocusRing is two calls of
 * paintBox. paintGlyph restores the painter, while the others leave behind whatever pen, brush,
 * font or hint they set.
 */
#include "app/widgets/painting.h"

#include "app/widgets/text_metrics.h"
#include "app/widgets/theme/theme.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>

namespace kavolin {

void paintBox(QPainter &painter, const QRectF &rect, const QBrush &fill, const QColor &edge, double radius,
              double edgeWidth)
{
    // A stroke is centred on its path, so half its width moves the path inward: an edge of 2 moves
    // it by 1 and covers 0 to 2. A fully transparent edge gets no inset, and the fill reaches the
    // rectangle.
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
    // Qt counts sixteenths of a degree anticlockwise from three o'clock, so the minus makes
    // growing degrees turn clockwise: 90 starts at six o'clock.
    painter.drawArc(square.adjusted(2, 2, -2, -2), -degrees * 16, 270 * 16);
}

void paintLine(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, const QColor &color,
               Qt::Alignment horizontal)
{
    if (text.isEmpty())
        return;
    const QString shown = elidedText(text, font, rect.width());
    int left = rect.left();
    // The room left over goes before the text: in a width of 100, a text of 40 moves by 60 when
    // right-aligned and by 30 when centred.
    if (horizontal & (Qt::AlignRight | Qt::AlignHCenter))
        left += (rect.width() - textWidth(shown, font)) / (horizontal & Qt::AlignRight ? 1 : 2);
    painter.setPen(color);
    // The font must be sized in pixels, since pixelSize() is -1 otherwise. A height of 40 and a
    // size of 14 put the baseline at 20 + 5.04, rounded to 25.
    paintText(painter, QPointF(left, rect.top() + qRound(rect.height() / 2.0 + font.pixelSize() * 0.36)), shown, font);
}

void paintText(QPainter &painter, QPointF baseline, const QString &text, const QFont &font)
{
    // Pages are built anew each time they are shown, with mostly the same texts; shaping them again on every paint,
    // Thai above all, is a good part of showing a page. The glyphs are kept for all widgets, up to a bound.
    struct Shaped {
        QList<QGlyphRun> runs;
        qreal ascent = 0;
    };
    if (font.underline() || font.strikeOut() || font.overline()) { // Glyphs alone would lose the line.
        painter.setFont(font);
        return painter.drawText(baseline, text);
    }
    constexpr qsizetype mostKept = 20'000;
    static QHash<std::pair<QString, QString>, Shaped> known;
    // The colour is no part of the key, because glyph runs are drawn in the painter's current pen.
    const std::pair key{text, font.key()};
    auto found = known.constFind(key);
    if (found == known.cend()) {
        if (known.size() >= mostKept)
            known.clear();
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        found = known.insert(key, {layout.glyphRuns(), line.isValid() ? line.ascent() : 0});
    }
    // Runs are placed from the layout's top, so the ascent is taken off: baseline 25 and ascent 15
    // put the top at 10.
    for (const QGlyphRun &run : found->runs)
        painter.drawGlyphRun(baseline - QPointF(0, found->ascent), run);
}

void paintFocusRing(QPainter &painter, const QWidget &control, double radius)
{
    if (!control.hasFocus() || !control.window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    // Both rings start at the control's edge, so the blue one covers the outer 2 of these 3 and
    // leaves a light line of 1 inside it.
    paintBox(painter, control.rect(), Qt::NoBrush, theme::surface, radius, 3);
    paintBox(painter, control.rect(), Qt::NoBrush, theme::blue, radius, 2);
}

} // namespace kavolin
