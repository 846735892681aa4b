/*
 * Lays out and paints the small set of elements that a page is composed of. An element is called
 * with a width in points and returns a Drawing: a size, frames and texts, with the origin at its
 * top left. Containers call their children with the width they grant them and merge the results
 * with Drawing::place, so widths pass down and sizes come back up. Nothing is painted until
 * Drawing::paint goes through the collected frames and texts.
 */
#include "app/tax/certificate/pdf_layout.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <numeric>

namespace kavolin::pdf {

namespace {

/// A font's size is a whole number of pixels, so text is set this many times larger and painted scaled down.
constexpr double pixelsPerPoint = 20;

/// In type sizes: room for stacked tone marks, and the same whichever font the machine has.
constexpr double lineHeight = 1.4;
constexpr double baseline = 1.05;

Drawing typeset(const QString &content, const Type &type, Qt::Alignment alignment, double width)
{
    QFont font(QStringList{type.face.family}, -1, type.face.weight);
    font.setPixelSize(qRound(type.size * pixelsPerPoint));
    font.setHintingPreference(QFont::PreferNoHinting);

    // A left-aligned text reports the width of its longest line, so that others can stand beside
    // it; the other alignments need the full width to align in. Trailing spaces count on the left
    // only, where they serve as distance to the next element.
    const bool isLeft = alignment == Qt::AlignLeft;
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    option.setFlags(isLeft ? QTextOption::IncludeTrailingSpaces : QTextOption::Flags());

    const auto lines = std::make_shared<QTextLayout>(content, font);
    lines->setTextOption(option);
    lines->setCacheEnabled(true);
    lines->beginLayout();
    QSizeF size(isLeft ? 0 : width, 0);
    for (QTextLine line = lines->createLine(); line.isValid(); line = lines->createLine()) {
        line.setLineWidth(width * pixelsPerPoint);
        // Places the baseline by type size and not by the font's ascent: at 9.5 points the lines
        // are 13.3 apart, with baselines at 9.975 and 23.275.
        line.setPosition({0, (size.height() + baseline * type.size) * pixelsPerPoint - line.ascent()});
        size.setWidth(std::max(size.width(), std::min(line.naturalTextWidth() / pixelsPerPoint, width)));
        size.rheight() += lineHeight * type.size;
    }
    lines->endLayout();

    QRawFont glyphs;
    if (!type.face.glyphFamily.isEmpty()) {
        // The layout has its own copy of the font by now, so this does not touch it. Without a
        // glyph family the raw font stays invalid, which makes paintText draw the layout as it is.
        font.setFamilies({type.face.glyphFamily});
        glyphs = QRawFont::fromFont(font);
    }
    return {.size = size, .texts = {{QRectF({0, 0}, size), type.color, lines, glyphs}}};
}

/// The glyphs as shaped, and over them, unseen, the characters that they print: each line's in the glyphs that the
/// font's character map gives them, one after another. A reader copies the characters, and sees the glyphs.
void paintText(QPainter &painter, const Drawing::Text &text)
{
    const QPointF origin = text.rect.topLeft() * pixelsPerPoint;
    painter.setPen(text.color);
    if (!text.glyphs.isValid()) {
        text.lines->draw(&painter, origin);
        return;
    }
    const QRawFont characters = QRawFont::fromFont(text.lines->font());
    // Only the font of a run is exchanged; the glyph indexes and positions stay as shaped, so the
    // glyph font must number its glyphs alike.
    for (QGlyphRun run : text.lines->glyphRuns()) {
        // A fallback font's glyphs tell their own characters.
        if (run.rawFont().familyName() == characters.familyName())
            run.setRawFont(text.glyphs);
        painter.drawGlyphRun(origin, run);
    }

    painter.setPen(Qt::transparent);
    for (int index = 0; index < text.lines->lineCount(); ++index) {
        const QTextLine line = text.lines->lineAt(index);
        QList<quint32> glyphs =
            characters.glyphIndexesForString(text.lines->text().mid(line.textStart(), line.textLength()));
        // Index 0 stands for a character that this font lacks; a fallback run has drawn it above.
        glyphs.removeAll(0);
        QList<QPointF> positions;
        // Starts where the aligned line starts, on its baseline.
        QPointF pen(line.cursorToX(line.textStart()), line.y() + line.ascent());
        for (const QPointF &advance : characters.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics)) {
            positions << pen;
            pen += advance;
        }
        QGlyphRun run;
        run.setRawFont(characters);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(origin, run);
    }
}

} // namespace

// Appends the part, moved by x and y, and extends the size to cover it. The size never shrinks
// here, and the text layouts are shared, not laid out again.
void Drawing::place(const Drawing &part, double x, double y)
{
    for (const Frame &frame : part.frames)
        frames.append({frame.rect.translated(x, y), frame.border});
    for (const Text &text : part.texts)
        texts.append({text.rect.translated(x, y), text.color, text.lines, text.glyphs});
    size = size.expandedTo(part.size + QSizeF(x, y));
}

void Drawing::paint(QPainter &painter) const
{
    // Frames are painted in the order they were added, and before all texts, so that a fill cannot
    // hide a text.
    for (const auto &[rect, border] : frames) {
        painter.setPen(QPen(border.color, border.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(border.fill.isValid() ? QBrush(border.fill) : QBrush());
        painter.drawRect(rect);
    }
    painter.save();
    // Texts are laid out 20 times larger than points; frames are in points already and are painted
    // before the scaling.
    painter.scale(1 / pixelsPerPoint, 1 / pixelsPerPoint);
    for (const Text &text : texts)
        paintText(painter, text);
    painter.restore();
}

Element text(const QString &content, const Type &type, Qt::Alignment alignment)
{
    // Captures copies, so the element may be kept and called again with another width.
    return [=](double width) { return typeset(content, type, alignment, width); };
}

Element gap(double height)
{
    return [=](double) { return Drawing{.size = {0, height}}; };
}

Element column(const QList<Element> &elements)
{
    return [=](double width) {
        Drawing drawing;
        // The height so far is the top of the next element, which is why a gap needs a height but
        // no width.
        for (const Element &element : elements)
            drawing.place(element(width), 0, drawing.size.height());
        return drawing;
    };
}

Element padded(QMarginsF padding, const Element &content, double leastHeight)
{
    return [=](double width) {
        Drawing drawing;
        drawing.place(content(width - padding.left() - padding.right()), padding.left(), padding.top());
        // Claims the whole width even if the content is narrower. Placing the content has counted
        // the top padding already, so only the bottom is added before the least height applies.
        drawing.size = {width, std::max(drawing.size.height() + padding.bottom(), leastHeight)};
        return drawing;
    };
}

Element framed(const Border &border, const Element &content)
{
    return tableRow({1}, border, {content});
}

Element line(const Element &first, const Element &rest)
{
    return [=](double width) {
        const Drawing left = first(width);
        // The second element gets what the first leaves over, and the lower of the two is centred
        // on the height of the other.
        const Drawing right = rest(width - left.size.width());
        const double height = std::max(left.size.height(), right.size.height());
        Drawing drawing;
        drawing.place(left, 0, (height - left.size.height()) / 2);
        drawing.place(right, left.size.width(), (height - right.size.height()) / 2);
        return drawing;
    };
}

Element withSide(const Element &main, const Element &side, double sideWidth)
{
    return [=](double width) {
        Drawing drawing = main(width - sideWidth);
        drawing.place(side(sideWidth), width - sideWidth, 0);
        return drawing;
    };
}

Element wrapping(const QList<Element> &elements, double gapInLine, double gapBetweenLines)
{
    return [=](double width) {
        Drawing drawing;
        QPointF next;
        for (const Element &element : elements) {
            const Drawing part = element(width);
            // The first element of a line is not moved down, even if it is too wide, as that would
            // only leave an empty line. For example, at x = 450 in a width of 503 an element of
            // 100 goes to the next line.
            if (next.x() > 0 && next.x() + part.size.width() > width)
                next = {0, drawing.size.height() + gapBetweenLines};
            drawing.place(part, next.x(), next.y());
            next.rx() += part.size.width() + gapInLine;
        }
        return drawing;
    };
}

Element tableRow(const QList<double> &shares, const Border &border, const QList<Element> &cells)
{
    return [=](double width) {
        const double unit = width / std::reduce(shares.begin(), shares.end());
        Drawing contents;
        Drawing drawing;
        double x = 0;
        for (qsizetype index = 0; index < cells.size(); ++index) {
            const double cellWidth = shares[index] * unit;
            contents.place(cells[index](cellWidth), x, 0);
            // The height is not known before all cells are laid out, so the frames start at 0 and
            // then get that of the tallest cell. `shares` must have an entry for each cell.
            drawing.frames.append({QRectF(x, 0, cellWidth, 0), border});
            x += cellWidth;
        }
        for (Drawing::Frame &frame : drawing.frames)
            frame.rect.setHeight(contents.size.height());
        // Added after the row's own frames, so that frames inside a cell are painted over its
        // fill.
        drawing.place(contents, 0, 0);
        drawing.size.setWidth(width);
        return drawing;
    };
}

} // namespace kavolin::pdf
