/*
 * Builds the guide to a module's columns in two parts: a table with a line for each field, and a
 * card whose head folds such a table away. The table is passed in rather than built by the card,
 * so the caller decides when its many labels are made. Headings and lines go through the same row
 * builder, which is what keeps them aligned.
 */
#include "app/exchange/workspace/column_guide.h"

#include "app/exchange/guide/field_guide.h"
#include "app/widgets/cards.h"

namespace kavolin {

namespace {

struct GuideColumn {
    const char *heading;
    int share;
};

// The shares are relative, not percentages: they add up to 96, so the 28 of the second column is
// about 29 percent of the width.
constexpr GuideColumn guideColumns[] = {{"ชื่อคอลัมน์", 10}, {"ความหมาย", 28},          {"จำเป็น?", 9},
                                        {"รูปแบบ", 13},   {"ยาวสูงสุด (Express)", 15}, {"ตัวอย่างจากบริษัทคุณ", 21}};

/// The cells wrap within their shares, so the columns line up whatever they hold.
Box *tableRow(const QList<QWidget *> &cells)
{
    Box *line = row({})->padding(theme::gap, 6);
    // Cells take their share by position, so a row may have no more cells than `guideColumns` has
    // entries; the heading row and the field rows both have six.
    for (qsizetype index = 0; index < cells.size(); ++index) {
        QSizePolicy policy = cells[index]->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        cells[index]->setSizePolicy(policy);
        line->add(grow(cells[index], guideColumns[index].share));
    }
    return line;
}

} // namespace

QWidget *buildColumnGuideTable(const ExpressModule &module, const ScanResult &scan)
{
    QList<QWidget *> headings;
    for (const GuideColumn &column : guideColumns)
        headings << label(column.heading, TextStyle::SmallStrong)->tone(Tone::Neutral);
    Box *table = stack({tableRow(headings)->surface(theme::page, theme::clear, theme::controlRadius)});

    const auto plain = [](const QString &text) { return label(text, TextStyle::Muted)->color(theme::text); };
    for (const FieldGuideEntry &entry : fieldGuidesOf(module, scan)) {
        auto *need = entry.required ? new Badge("บังคับ", Tone::Danger) : new Badge("ไม่บังคับ");
        // The cells follow the order of `guideColumns`. The badge sits in a row of its own with a
        // stretch behind it, so that it keeps its natural width instead of filling the cell.
        table->add(tableRow({label(entry.field, TextStyle::SmallStrong), plain(entry.meaning),
                             row({need, stretch()})->spacing(0), plain(entry.format), plain(entry.maxLength),
                             plain(entry.example)->tone(Tone::Success)}));
        table->add(divider());
    }
    return table->padding(theme::gap, 0, theme::gap, theme::gap);
}

QWidget *buildColumnGuide(const ExpressModule &module, QWidget *table)
{
    const QString title = "คู่มือการกรอกคอลัมน์ Excel — " + module.title + " (พร้อมตัวอย่างจริงจากบริษัทของคุณ)";
    auto *arrow = new Icon("expand_less", Tone::Neutral, 24);
    Box *words = stack({label(title, TextStyle::Strong),
                        label("ความยาวตัวอักษรสูงสุดอ่านตรงจากฐาน Express ของบริษัทนี้ · กดย่อ/ขยายได้", TextStyle::Muted)});
    Box *content =
        row({Icon::plate("menu_book", Tone::Info), grow(words), arrow})->padding(theme::gap, theme::smallGap);
    // The callback holds plain pointers to the table and the arrow, both of which end up in the
    // same card as the head.
    auto *head = new PressableCard(title, content, [table, arrow] {
        // `isHidden` tells whether the table itself was hidden, whatever its parents do, so the
        // toggle does not depend on the page being on screen. The arrow is set afterwards because
        // it reads the new state.
        table->setVisible(table->isHidden());
        arrow->setGlyph(table->isHidden() ? "expand_more" : "expand_less", Tone::Neutral);
    });
    return column({head->flat(), table})
        ->spacing(theme::tightGap)
        ->padding(theme::smallGap)
        ->surface(theme::surface, theme::colorsOf(Tone::Info).edge, theme::cardRadius);
}

} // namespace kavolin
