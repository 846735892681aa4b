// Boxes, wrapping texts and tables for a printed form. An element is given a width and takes the height it needs, so
// that nothing overlaps however long a text is. All measures are in points.
#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QRawFont>
#include <QRectF>

#include <functional>
#include <memory>

class QPainter;
class QTextLayout;

namespace kavolin::pdf {

struct Face {
    QString family;
    int weight = QFont::Normal;
    /// The family that prints the glyphs of `family` without telling their characters (see glyph_font.h), or empty to
    /// print with `family` itself.
    QString glyphFamily;
};

struct Type {
    Face face;
    double size = 0;
    QColor color = Qt::black;
};

struct Border {
    double width = 0.8;
    QColor color = Qt::black;
    QColor fill; ///< None when it is invalid.
};

/// Elements that have found their places.
struct Drawing {
    struct Frame {
        QRectF rect;
        Border border;
    };
    struct Text {
        QRectF rect;
        QColor color;
        std::shared_ptr<QTextLayout> lines;
        /// The face's glyph family, in the size of `lines`; invalid when it has none.
        QRawFont glyphs;
    };

    QSizeF size{0, 0};
    QList<Frame> frames;
    QList<Text> texts;

    /// Adds the part with its top left corner at (x, y), and grows to hold it.
    void place(const Drawing &part, double x, double y);
    void paint(QPainter &painter) const;
};

using Element = std::function<Drawing(double width)>;

/// Aligned to the left it is only as wide as its longest line.
Element text(const QString &content, const Type &type, Qt::Alignment alignment = Qt::AlignLeft);
Element gap(double height);
Element column(const QList<Element> &elements);
Element padded(QMarginsF padding, const Element &content, double leastHeight = 0);
Element framed(const Border &border, const Element &content);

/// `rest` takes the width that `first` leaves; both are centred vertically.
Element line(const Element &first, const Element &rest);
/// `side` has a fixed width at the right; both hang from the top.
Element withSide(const Element &main, const Element &side, double sideWidth);
/// Side by side, wrapping onto further lines.
Element wrapping(const QList<Element> &elements, double gapInLine, double gapBetweenLines);
/// One row of a table: framed cells of one height, which share the width in these proportions.
Element tableRow(const QList<double> &shares, const Border &border, const QList<Element> &cells);

} // namespace kavolin::pdf
