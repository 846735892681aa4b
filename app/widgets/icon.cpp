/*
 * Draws named glyphs in two ways, through an icon engine and as a fixed square widget, and both
 * end in paintGlyph. When drawn disabled, both swap the glyph's given colour for the disabled one,
 * though a disc keeps its colours. The widget's factories set its shape after construction, and
 * painting reads shape, tone and colour afresh, so a change needs no more than an update().
 */
#include "app/widgets/icon.h"

#include "app/widgets/painting.h"

#include <QIconEngine>
#include <QLabel>
#include <QPainter>

namespace kavolin {

namespace {

class GlyphEngine : public QIconEngine {
public:
    GlyphEngine(QString name, const QColor &color) : m_name(std::move(name)), m_color(color) {}

    QIconEngine *clone() const override { return new GlyphEngine(m_name, m_color); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        paintGlyph(*painter, rect, m_name, mode == QIcon::Disabled ? theme::disabledText : m_color);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap's pixels are undefined, so they are cleared before the glyph is drawn over
        // them.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        return pixmap;
    }

private:
    QString m_name;
    QColor m_color;
};

} // namespace

QIcon glyphIcon(const QString &name, const QColor &color)
{
    return QIcon(new GlyphEngine(name, color));
}

Icon::Icon(QString name, const QColor &color, int size) : m_name(std::move(name)), m_color(color)
{
    setFixedSize(size, size);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

Icon *Icon::plate(const QString &name, Tone tone, int size)
{
    auto *icon = new Icon(name, tone, size);
    icon->m_shape = Shape::Plate;
    icon->m_tone = tone;
    return icon;
}

Icon *Icon::disc(const QString &numberOrName, Tone tone, int size)
{
    Icon *icon = plate(numberOrName, tone, size);
    icon->m_shape = Shape::Disc;
    return icon;
}

void Icon::setGlyph(const QString &name, Tone tone)
{
    m_name = name;
    m_tone = tone;
    m_color = theme::colorsOf(tone).ink;
    update();
}

void Icon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A bare glyph uses the whole square; plates and discs leave a fifth on each side, so 28
    // pixels give an inset of 5 and a glyph area of 18.
    const int inset = m_shape == Shape::Bare ? 0 : width() / 5;
    const QRect square = rect().adjusted(inset, inset, -inset, -inset);
    if (m_shape == Shape::Plate)
        paintBox(painter, rect(), theme::colorsOf(m_tone).fill, theme::clear, width() / 4.0);
    if (m_shape != Shape::Disc)
        return paintGlyph(painter, square, m_name, isEnabled() ? m_color : theme::disabledText);

    paintBox(painter, rect(), m_color, theme::clear, width() / 2.0);
    // Up to two characters are drawn as text, so 7 or 12 is a step's number; anything longer, 100
    // included, goes to paintGlyph as a name.
    if (m_name.size() > 2)
        return paintGlyph(painter, square, m_name, theme::surface);
    painter.setFont(theme::fontOf(width() < 28 ? TextStyle::SmallStrong : TextStyle::Strong));
    painter.setPen(theme::surface);
    // Centring the ink rather than the text's line box keeps digits from sitting off the middle of
    // the circle.
    const QRectF ink = QFontMetricsF(painter.font()).tightBoundingRect(m_name);
    painter.drawText(QRectF(rect()).center() - ink.center(), m_name);
}

QWidget *logo(int size)
{
    auto *picture = new QLabel;
    picture->setPixmap(QPixmap("assets:images/logo_p.png"));
    picture->setScaledContents(true);
    picture->setFixedSize(size, size);
    return picture;
}

} // namespace kavolin
