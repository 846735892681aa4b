/*
 * Lays out, measures and paints plain text with its own line breaking instead of QLabel's. The
 * height, the painting and the tooltip all rest on linesAt, so they agree on where lines break. A
 * request goes first to the label's own lines by width, then to a cache shared by all labels, and
 * only then does wrapped shape the text. A change of font or line limit must pass through
 * maxLines, which drops the label's own lines; a changed text is noticed at the next request.
 */
#include "app/widgets/label.h"

#include "app/widgets/painting.h"
#include "app/widgets/text_metrics.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QtMath>

namespace kavolin {

namespace {

/// A text up to this wide is never squeezed; a longer one gives way down to it.
constexpr int narrowestWrap = 96;

/// What decides how a text breaks into lines.
struct Measure {
    QString text;
    QString font;
    int maxLines;
    int width;

    bool operator==(const Measure &) const = default;
};

size_t qHash(const Measure &measure, size_t seed = 0)
{
    return qHashMulti(seed, measure.text, measure.font, measure.maxLines, measure.width);
}

} // namespace

Label::Label(const QString &text, TextStyle style)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    textStyle(style)->setText(text);
}

Label *Label::textStyle(TextStyle style)
{
    m_font = theme::fontOf(style);
    // Setting the same limit again clears the lines kept for the old font and has the layout ask
    // anew.
    return color(theme::colorOf(style))->maxLines(m_maxLines);
}

Label *Label::color(const QColor &color)
{
    m_color = color;
    update();
    return this;
}

Label *Label::align(Qt::Alignment horizontal)
{
    setAlignment(horizontal | Qt::AlignVCenter);
    return this;
}

Label *Label::maxLines(int lines)
{
    m_maxLines = lines;
    m_linesByWidth.clear();
    updateGeometry();
    return this;
}

void Label::showText(const QString &text)
{
    setText(text);
    // Showing a widget that has no parent yet would open it as a window.
    if (text.isEmpty() || parentWidget())
        setHidden(text.isEmpty());
}

Label::Lines Label::wrapped(int width) const
{
    // QTextLayout breaks a line at a line separator but not at a newline.
    const QString whole = text().replace('\n', QChar::LineSeparator);
    QTextLayout layout(whole, m_font);
    QTextOption option;
    option.setWrapMode(m_maxLines == 1 ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    Lines lines;
    layout.beginLayout();
    for (QTextLine line; !lines.elided && (line = layout.createLine()).isValid();) {
        line.setLineWidth(width);
        // One pixel is added so that a text given exactly its own width does not wrap: 80.2 counts
        // as 82.
        lines.width = std::max(lines.width, qCeil(line.naturalTextWidth()) + 1);
        // On the last line allowed, if text remains, the part runs to the end of the whole text
        // and elidedText cuts it. With a limit of 2 this happens when one line is already stored.
        lines.elided = lines.texts.size() + 1 == m_maxLines && line.textStart() + line.textLength() < whole.size();
        const QString part =
            whole.mid(line.textStart(), lines.elided ? -1 : line.textLength()).replace(QChar::LineSeparator, ' ');
        lines.texts << (lines.elided ? QFontMetrics(m_font).elidedText(part, Qt::ElideRight, width) : part);
    }
    layout.endLayout();
    return lines;
}

Label::Lines Label::measured(int width) const
{
    constexpr int mostWidthsKept = 16;
    // Comparing with the text last measured also catches a plain setText, which QLabel does not
    // let a subclass override.
    if (std::exchange(m_measuredText, text()) != text() || m_linesByWidth.size() > mostWidthsKept)
        m_linesByWidth.clear();
    const auto known = m_linesByWidth.constFind(width);
    return known != m_linesByWidth.cend() ? *known : *m_linesByWidth.insert(width, shared(width));
}

Label::Lines Label::shared(int width) const
{
    // Every page is built anew each time it is shown, with mostly the same texts; shaping them, Thai above all, was
    // the largest part of showing a page. The lines are kept for all labels, up to a bound.
    constexpr qsizetype mostKept = 20'000;
    static QHash<Measure, Lines> known;
    const Measure measure{text(), m_font.key(), m_maxLines, width};
    if (const auto found = known.constFind(measure); found != known.cend())
        return *found;
    if (known.size() >= mostKept)
        known.clear();
    return *known.insert(measure, wrapped(width));
}

Label::Lines Label::linesAt(int width) const
{
    return width >= unwrapped().width ? unwrapped() : measured(width);
}

int Label::lineHeight() const
{
    // A 14 pixel font gives 21.7, so 22. The font must have a pixel size rather than a point size,
    // for which pixelSize() is -1.
    return qCeil(m_font.pixelSize() * 1.55);
}

QSize Label::sizeHint() const
{
    return {unwrapped().width, heightForWidth(unwrapped().width)};
}

QSize Label::minimumSizeHint() const
{
    return {std::min(unwrapped().width, narrowestWrap), lineHeight()};
}

int Label::heightForWidth(int width) const
{
    return std::max<int>(linesAt(width).texts.size(), 1) * lineHeight();
}

bool Label::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !toolTip().isEmpty() || !linesAt(width()).elided)
        return QLabel::event(event);
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), plainToolTip(text()), this);
    return true;
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(isEnabled() ? m_color : theme::disabledText);
    const QStringList lines = linesAt(width()).texts;
    // Centres the block of lines: two lines of 22 in a height of 60 leave 8 above, and with a 14
    // pixel font the first baseline is 8 + 16 = 24. Where the lines do not fit, they start at the
    // top.
    int baseline = std::max<int>(0, (height() - lines.size() * lineHeight()) / 2) + qRound(m_font.pixelSize() * 1.13);
    for (const QString &line : lines) {
        int left = 0;
        if (alignment() & (Qt::AlignRight | Qt::AlignHCenter))
            left = (width() - textWidth(line.trimmed(), m_font)) / (alignment() & Qt::AlignRight ? 1 : 2);
        paintText(painter, QPointF(left, baseline), line, m_font);
        baseline += lineHeight();
    }
}

QString plainToolTip(const QString &text)
{
    // An empty text stays empty, since wrapping it in markup would give a tooltip with nothing in
    // it.
    return text.isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace kavolin
