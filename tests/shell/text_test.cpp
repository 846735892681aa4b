/*
 * Compares the program's own text measuring and painting with what Qt gives for the same text,
 * font and width. Both are run twice, because the second run may use results kept from the first,
 * and a result kept for the wrong font or width would differ.
 */
#include "app/widgets/label.h"
#include "app/widgets/painting.h"
#include "app/widgets/text_metrics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kavolin;

namespace {

const QString text = "ระบบจะสำรองข้อมูลบริษัทก่อนนำเข้าทุกครั้ง และเก็บไว้สิบสี่วัน Backup every import";

/// The pixels in which the two differ by more than the rounding of their edges.
int differingPixels(const QImage &one, const QImage &other)
{
    int count = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QColor a = one.pixelColor(x, y);
            const QColor b = other.pixelColor(x, y);
            // Adds one when the channel that differs most is more than 8 apart: 255 against 246
            // counts, 255 against 247 does not. Both pictures must have the same size.
            count += std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                               std::abs(a.blue() - b.blue())}) > 8;
        }
    }
    return count;
}

// Gives each drawing the same white picture and pen, so that only the drawing itself can make a
// difference.
QImage painted(const std::function<void(QPainter &)> &paint)
{
    QImage image(900, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(theme::text);
    paint(painter);
    return image;
}

} // namespace

TEST(Label, TakesNoLinesFromAnotherLabelOfTheSameText)
{
    Label body(text);
    Label heading(text, TextStyle::Heading);
    Label oneLine(text);
    oneLine.maxLines(1);

    const int wide = body.sizeHint().width();
    EXPECT_GT(heading.sizeHint().width(), wide);
    // A third of the width that holds the whole text must break it into more lines, except where
    // only one is allowed.
    EXPECT_GT(body.heightForWidth(wide / 3), body.heightForWidth(wide));
    EXPECT_EQ(oneLine.heightForWidth(wide / 3), oneLine.heightForWidth(wide));

    // New text must replace the measurements of the old one.
    body.setText(text.left(10));
    EXPECT_LT(body.sizeHint().width(), wide);
}

TEST(PaintText, DrawsWhatThePainterWouldWhateverTheFont)
{
    // These lines are not part of the letters, so drawing the letters alone would lose them.
    QFont underlined = theme::fontOf(TextStyle::Muted);
    underlined.setUnderline(true);
    QFont struck = theme::fontOf(TextStyle::Body);
    struck.setStrikeOut(true);
    for (const QFont &font : {theme::fontOf(TextStyle::Body), theme::fontOf(TextStyle::Heading), underlined, struck}) {
        for (int round = 0; round < 2; ++round) { // The second time from what the first one kept.
            const QImage ours = painted([&](QPainter &painter) { paintText(painter, {4, 28}, text, font); });
            const QImage qts = painted([&](QPainter &painter) {
                painter.setFont(font);
                painter.drawText(QPointF(4, 28), text);
            });
            EXPECT_EQ(differingPixels(ours, qts), 0) << font.key().toStdString();
        }
    }
}

TEST(TextMetrics, MeasureWhatQtWouldForEachTextFontAndWidth)
{
    const QFont fonts[] = {theme::fontOf(TextStyle::Body), theme::fontOf(TextStyle::Heading)};
    for (int round = 0; round < 2; ++round) { // The second time from what the first one kept.
        for (const QFont &font : fonts) {
            const QFontMetrics qts(font);
            // The empty text, a beginning of the text and the whole of it take turns with both
            // fonts.
            for (const QString &line : {QString(), text.left(12), text}) {
                EXPECT_EQ(textWidth(line, font), qts.horizontalAdvance(line)) << line.toStdString();
                // Room for nothing, for a part and for plenty.
                for (const int width : {0, 120, 2000})
                    EXPECT_EQ(elidedText(line, font, width), qts.elidedText(line, Qt::ElideRight, width))
                        << line.toStdString() << " in " << width;
            }
        }
    }
}
