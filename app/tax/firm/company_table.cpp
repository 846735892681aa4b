/*
 * Paints the dashboard's grid of companies and turns presses on its cells into calls of
 * `onPressed`. setCompanies keeps the rows in m_rows, from which the delegate, the mouse cursor
 * and the press handler work out a CompanyCell on demand through cellOf, and separately hands the
 * base table plain texts, tick states and tool tips. The delegate paints the background of a cell
 * first and then its content, chosen by the cell's look. While one of the rows is being scanned, a
 * timer repaints the scan column.
 */
#include "app/tax/firm/company_table.h"

#include "app/tax/firm/company_header.h"
#include "app/widgets/painting.h"
#include "app/widgets/text_metrics.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTime>

namespace kavolin {

namespace {

using Look = CompanyCell::Look;

// The fixed offsets in paintLines are made for this height: two lines of text take up 5 to 48, and
// a single line takes 15 to 37, which centres it on 26. Change them together.
constexpr int companyHeight = 52;
/// What the smallest window can show below the heading once the page is scrolled to its end.
constexpr int rowsBeforeScrolling = 9;

// The size is kept as given, so the result may stick out of a smaller area.
QRectF centred(const QRectF &area, double width, double height)
{
    QRectF inner(0, 0, width, height);
    inner.moveCenter(area.center());
    return inner;
}

// Faint wins over a tone, and so does a shortcut that can't be pressed. Other cells take the ink
// of their tone, or the plain text colour when they have none.
QColor inkOf(const CompanyCell &cell)
{
    if (cell.look == Look::Faint || (cell.look == Look::Shortcut && !cell.pressable))
        return theme::disabledText;
    return cell.tone ? theme::colorsOf(*cell.tone).ink : theme::text;
}

/// A long amount gets smaller digits, since one that is cut would be misread.
QFont fitted(QFont font, const QString &text, int width)
{
    constexpr int smallest = 8;
    // Takes off one pixel at a time and stops at the smallest size, even if the text is still too
    // wide there.
    while (font.pixelSize() > smallest && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void paintLines(QPainter &painter, const QRect &area, const CompanyCell &cell, Qt::Alignment alignment)
{
    const QRect first(area.left(), area.top() + (cell.detail.isEmpty() ? 15 : 5), area.width(), 22);
    QFont font = theme::fontOf(cell.look == Look::Faint ? TextStyle::Muted : TextStyle::SmallStrong);
    QFont small = theme::fontOf(TextStyle::Caption);
    // Just right-aligned cells shrink to fit. This comes before the badge, whose width is measured
    // with the final font.
    if (alignment & Qt::AlignRight) {
        font = fitted(font, cell.text, area.width());
        small = fitted(small, cell.detail, area.width());
    }
    if (cell.look == Look::Badge) {
        // A badge must come with a tone, since it is read here without a check.
        const theme::ToneColors &colors = theme::colorsOf(*cell.tone);
        const int width = textWidth(cell.text, font) + 2 * theme::gap;
        // The box is centred on the line whatever the alignment, so a badge belongs in a centred
        // column. A radius of half the height, 11 of 22, makes its ends round.
        paintBox(painter, centred(first, width, first.height()), colors.fill, colors.edge, first.height() / 2.0);
        small.setUnderline(true);
    }
    paintLine(painter, first, cell.text, font, inkOf(cell), alignment);
    paintLine(painter, first.translated(0, 21), cell.detail, small, theme::mutedText, alignment);
}

void paintTickBox(QPainter &painter, const QRect &area, const CompanyCell &cell)
{
    const QRectF box = centred(area, 20, 20);
    if (!cell.ticked)
        return paintBox(painter, box, theme::surface, theme::disabledText, 5, 2);
    // The tick is drawn in the surface colour, so it shows only on top of this filled box and has
    // to come after it.
    paintBox(painter, box, inkOf(cell), theme::clear, 5);
    paintGlyph(painter, centred(box, 16, 16), "check", theme::surface);
}

// Reads cells from the table itself, since the model carries no look, tone or glyph. The table is
// also the delegate's parent.
class CompanyDelegate : public QStyledItemDelegate {
public:
    explicit CompanyDelegate(CompanyTable *table) : QStyledItemDelegate(table), m_table(*table) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const CompanyCell cell = m_table.cellAt(index);
        painter->save();
        paintBackground(*painter, option, m_table.companyAt(index.row()), cell);
        const QRectF square = centred(option.rect, 18, 18);
        if (cell.look == Look::TickBox) {
            paintTickBox(*painter, option.rect, cell);
        } else if (cell.look == Look::Shortcut) {
            paintGlyph(*painter, square, cell.glyph, inkOf(cell));
        } else if (cell.look == Look::Spinner) {
            // The angle comes from the clock and not from a counter: 250 ms into a second gives
            // 90, and a full turn takes one second. The table's timer therefore has to do nothing
            // but ask for repaints.
            paintSpinner(*painter, square, QTime::currentTime().msec() * 360 / 1000, theme::blue);
        } else {
            const Qt::Alignment alignment = Qt::Alignment::fromInt(index.data(Qt::TextAlignmentRole).toInt());
            paintLines(*painter, CompanyHeader::textArea(option.rect, alignment), cell, alignment);
        }
        painter->restore();
    }

private:
    void paintBackground(QPainter &painter, const QStyleOptionViewItem &option, const CompanyRow &row,
                         const CompanyCell &cell) const
    {
        const QRect area = option.rect;
        // A closed month outranks the connected company, so a row that is both is painted as
        // closed.
        if (row.checklist.doneClose || row.connected)
            painter.fillRect(area, theme::colorsOf(row.checklist.doneClose ? Tone::Success : Tone::Teal).fill);
        painter.fillRect(area.left(), area.bottom(), area.width(), 1, theme::border);

        const bool isIcon = !cell.glyph.isEmpty() || cell.look == Look::TickBox;
        // Icons get a box of compact height that narrows with the column. Other cells fill their
        // area, with one more pixel left at the bottom to keep clear of the dividing line painted
        // above.
        const QRectF control = isIcon
                                   ? centred(area, std::min(area.width(), theme::compactHeight), theme::compactHeight)
                                   : QRectF(area.adjusted(2, 2, -2, -3));
        if (cell.pressable && option.state & QStyle::State_MouseOver)
            paintBox(painter, control, theme::colorsOf(Tone::Brand).fill, theme::clear, theme::controlRadius);
        // Qt sets this attribute on a window when the focus is moved by keyboard, so a cell that
        // got the focus from a mouse click shows no ring.
        if (option.state & QStyle::State_HasFocus && m_table.window()->testAttribute(Qt::WA_KeyboardFocusChange))
            paintBox(painter, control, Qt::NoBrush, theme::blue, theme::controlRadius);
    }

    const CompanyTable &m_table;
};

} // namespace

CompanyTable::CompanyTable(std::function<void(const CompanyRow &, CompanyColumn)> onPressed)
    : DataTable(CompanyHeader::columns()), m_header(new CompanyHeader)
{
    setHorizontalHeader(m_header);
    m_header->sizeSections();
    verticalHeader()->setDefaultSectionSize(companyHeight);
    setItemDelegate(new CompanyDelegate(this));
    setSelectionBehavior(SelectItems);
    setSelectionMode(NoSelection);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without tracking, `entered` would come only while a mouse button is held, and the cursor
    // below would not follow the cells.
    setMouseTracking(true);

    onActivated = [this, onPressed = std::move(onPressed)](int row, int column) {
        // A copy, since what it starts replaces the rows.
        if (const CompanyRow pressed = m_rows[row]; cellOf(pressed, CompanyColumn(column)).pressable)
            onPressed(pressed, CompanyColumn(column));
    };
    connect(this, &QTableView::entered, this, [this](const QModelIndex &index) {
        viewport()->setCursor(cellAt(index).pressable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
    // Over the empty part of the viewport there is no cell to decide the cursor, so the last one
    // must not stay.
    connect(this, &QTableView::viewportEntered, viewport(), &QWidget::unsetCursor);
    connect(&m_spinner, &QTimer::timeout, this, [this] {
        const int column = static_cast<int>(CompanyColumn::Scan);
        viewport()->update(columnViewportPosition(column), 0, columnWidth(column), height());
    });
}

void CompanyTable::setCompanies(const QList<CompanyRow> &rows, const QString &scopeLabel)
{
    // Has to hold the same rows in the same order as the list given to setRows, because cellAt and
    // the press handler look them up by row number without a range check.
    m_rows = rows;
    m_header->setScopeLabel(scopeLabel);
    // The closure keeps its own copy of the list and builds the texts when asked. Both painted
    // lines are joined by a space here, and only tick boxes report a checked state.
    setRows(rows.size(), [rows](int row, int column) {
        const CompanyCell cell = cellOf(rows[row], CompanyColumn(column));
        return TableCell{.text = cell.detail.isEmpty() ? cell.text : cell.text + ' ' + cell.detail,
                         .checked = cell.look == Look::TickBox ? std::optional(cell.ticked) : std::nullopt,
                         .toolTip = cell.toolTip};
    });
    // At 30 ms a step the spinner turns by about 11 degrees. The timer rests when none of the rows
    // shown is being scanned, so an idle table repaints nothing.
    std::ranges::any_of(rows, &CompanyRow::scanning) ? m_spinner.start(30) : m_spinner.stop();
}

// The index must be a valid one of this table.
CompanyCell CompanyTable::cellAt(const QModelIndex &index) const
{
    return cellOf(m_rows[index.row()], CompanyColumn(index.column()));
}

QSize CompanyTable::sizeHint() const
{
    // The scroll bar counts only when there is something to scroll sideways; otherwise its height
    // would be left as a gap below the last row.
    const int scrollBar = horizontalScrollBar()->maximum() > 0 ? horizontalScrollBar()->sizeHint().height() : 0;
    // With 12 companies the hint is 9 rows, 468 pixels, plus heading and frame, and the table
    // scrolls the rest. With 3 companies it is just 156 pixels for the rows.
    const int rows = std::min<int>(m_rows.size(), rowsBeforeScrolling);
    return {DataTable::sizeHint().width(), m_header->height() + rows * companyHeight + 2 * frameWidth() + scrollBar};
}

} // namespace kavolin
