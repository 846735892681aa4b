/*
 * Builds the widgets for a FindingsReport: a score badge, a row of cards and one table that
 * changes with the chosen card. A press on a card goes out through onSelected and changes nothing
 * here by itself; the owner stores the choice and calls select, which marks the card and builds
 * the table. FindingsView keeps the whole report so that it can build one table at a time, on
 * demand.
 */
#include "app/tax/health/findings_view.h"

#include "app/foundation/text_formats.h"
#include "app/widgets/cards.h"
#include "app/widgets/data_table.h"

namespace kavolin {

namespace {

// The line under a cut table in categoryTable spells out 100 in its text, so change both together.
// The type is qsizetype because std::min needs both arguments to have the same type.
constexpr qsizetype mostRowsShown = 100;

QWidget *scoreBadge(const FindingsReport &report)
{
    constexpr int diameter = 84;
    // The limits belong to the better side: 59 is Danger, 60 and 84 are Warning, 85 is Success.
    const Tone tone = report.score < 60 ? Tone::Danger : report.score < 85 ? Tone::Warning : Tone::Success;
    const theme::ToneColors &colors = theme::colorsOf(tone);
    Box *circle = stack({label(QString::number(report.score), TextStyle::Figure)->tone(tone)->align(Qt::AlignHCenter),
                         label(report.scoreLabel, TextStyle::Caption)->tone(tone)->align(Qt::AlignHCenter)});
    // A corner radius of half the side, 42 of 84, makes the square a circle.
    circle->padding(0, theme::gap)->surface(colors.fill, colors.ink, diameter / 2)->setFixedSize(diameter, diameter);
    Box *texts = stack({label(report.title, TextStyle::Heading), label(report.subtitle, TextStyle::Muted),
                        report.note.isEmpty() ? nullptr : label(report.note, TextStyle::Muted)});
    return card({row({circle, grow(texts)})->spacing(theme::cardPadding)})->padding(theme::cardPadding, theme::gap);
}

// The tone follows the count and not the rows, so a category whose rows are still loading already
// shows in the right colour.
PressableCard *categoryCard(const FindingCategory &category, Action onPressed)
{
    const Tone tone = category.count > 0 ? Tone::Danger : Tone::Success;
    Box *content = stack({label(category.title, TextStyle::SmallStrong),
                          label(formatThousands(category.count) + " " + category.unit, TextStyle::Title)->tone(tone),
                          label(category.caption, TextStyle::Muted)});
    return (new PressableCard(category.title, content->padding(theme::sectionGap, theme::gap), std::move(onPressed)))
        ->accent(tone);
}

DataTable *findingsTable(const FindingCategory &category)
{
    QList<TableColumn> columns;
    for (const FindingColumn &column : category.columns) {
        const bool isNumber = column.kind == FindingColumn::Amount || column.kind == FindingColumn::Count;
        columns.append({column.title, column.width, isNumber ? Qt::AlignRight : Qt::AlignLeft});
    }
    auto *table = new DataTable(columns);
    // With 250 rows the table gets 100, with 40 it gets 40. The category is captured by value
    // because the callback may run after the caller's reference is gone. Cells are looked up by
    // index without a check, so a row needs at least as many fields as there are columns.
    table->setRows(static_cast<int>(std::min(category.rows.size(), mostRowsShown)), [category](int row, int column) {
        return TableCell{category.columns[column].cellText(category.rows[row][column])};
    });
    return table;
}

QWidget *categoryTable(const FindingsReport &report, const FindingCategory &category)
{
    if (category.rows.isEmpty())
        return card({emptyState("check_circle", category.heading + report.allClear, Tone::Success)})->padding(0);

    const QString total = formatThousands(category.rows.size());
    Box *box = card({cardHeading({}, category.heading + " (" + total + " รายการ)"), findingsTable(category)});
    // Exactly 100 rows are all shown and get no line; it starts at 101.
    if (report.tellsOfCutRows && category.rows.size() > mostRowsShown)
        box->add(label("แสดง 100 รายการแรก (กด \"ส่งออก Excel\" เพื่อดูทั้งหมด " + total + " รายการ)", TextStyle::Muted));
    return box;
}

} // namespace

CategoryCards::CategoryCards(const QList<FindingCategory> &categories, const std::function<void(int)> &onSelected)
{
    // The callback copies both onSelected and index: the reference ends with the constructor's
    // caller, and the loop variable moves on.
    for (int index = 0; index < categories.size(); ++index)
        m_cards << categoryCard(categories[index], [onSelected, index] { onSelected(index); });
    fill(this, tiles(200, {m_cards.begin(), m_cards.end()}));
}

// Sets the state of all cards, so the former choice is cleared too; an index that fits no card
// leaves none checked.
void CategoryCards::select(int category)
{
    for (int index = 0; index < m_cards.size(); ++index)
        m_cards[index]->setChecked(index == category);
}

// m_report is declared before m_cards and so is filled first; the cards must read it and not the
// parameter, which has been moved from. The table slot stays empty until the first select.
FindingsView::FindingsView(FindingsReport report, const std::function<void(int)> &onSelected)
    : Box(Qt::Vertical), m_report(std::move(report)), m_cards(new CategoryCards(m_report.categories, onSelected))
{
    add(scoreBadge(m_report))->add(m_cards)->add(m_table);
}

void FindingsView::select(int category)
{
    // Stores the new choice and compares the old one in a single step. m_selected starts at -1, so
    // the first select(0) builds a table and a second one returns here. The page calls this on
    // refreshes, which would otherwise rebuild the table. The category must be a valid index of
    // the report.
    if (std::exchange(m_selected, category) == category)
        return;
    m_cards->select(category);
    m_table->setContent(categoryTable(m_report, m_report.categories[category]));
}

} // namespace kavolin
