#include "app/widgets/data_table.h"

#include "app/widgets/icon.h"
#include "app/widgets/label.h"
#include "app/widgets/theme/style_sheet.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace kavolin {

namespace {

constexpr int lineHeight = 36;
constexpr int twoLineHeight = 48;
constexpr int selectedRole = Qt::UserRole;

/// A selected row keeps the colours of its cells, since they mean something.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(selectedRole).toBool())
            option->state |= QStyle::State_Selected;
        option->palette.setBrush(QPalette::HighlightedText, option->palette.text());
        option->font.setUnderline(option->state & QStyle::State_HasFocus);
    }
};

} // namespace

class DataTable::Model : public QAbstractTableModel {
public:
    Model(QList<TableColumn> columns, QObject *parent) : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

    void setRows(int count, CellAt cellAt)
    {
        const bool resized = count != m_count;
        if (resized)
            beginResetModel();
        m_count = count;
        m_cellAt = std::move(cellAt);
        if (resized)
            endResetModel();
    }

    int rowCount(const QModelIndex & = {}) const override { return m_count; }
    int columnCount(const QModelIndex & = {}) const override { return m_columns.size(); }

    QVariant headerData(int column, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::TextAlignmentRole)
            return int(m_columns[column].alignment | Qt::AlignVCenter);
        if (role == Qt::FontRole)
            return theme::fontOf(TextStyle::SmallStrong);
        return role == Qt::DisplayRole ? m_columns[column].title : QVariant();
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return headerData(index.column(), Qt::Horizontal, role);
        const TableCell cell = m_cellAt(index.row(), index.column());
        const QColor ink = cell.tone ? theme::colorsOf(*cell.tone).ink : theme::text;
        switch (role) {
        case Qt::DisplayRole:
            return cell.text;
        case Qt::ToolTipRole:
            return plainToolTip(cell.toolTip.value_or(cell.text));
        case Qt::ForegroundRole:
            return ink;
        case Qt::FontRole: {
            QFont font = theme::fontOf(cell.bold ? TextStyle::SmallStrong : TextStyle::Muted);
            font.setStrikeOut(cell.struck);
            return font;
        }
        case Qt::DecorationRole:
            return cell.glyph.isEmpty() ? QVariant() : glyphIcon(cell.glyph, ink);
        case selectedRole:
            return cell.selected;
        case Qt::CheckStateRole:
            return cell.checked ? QVariant(*cell.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
        default:
            return {};
        }
    }

private:
    QList<TableColumn> m_columns;
    int m_count = 0;
    CellAt m_cellAt;
};

DataTable::DataTable(const QList<TableColumn> &columns, int visibleRows)
    : m_model(new Model(columns, this)), m_visibleRows(visibleRows)
{
    theme::styleControl(this);
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(lineHeight);
    horizontalHeader()->setFixedHeight(lineHeight);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    for (int column = 0; column < columns.size(); ++column) {
        if (columns[column].width > 0)
            setColumnWidth(column, columns[column].width);
        else
            horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    connect(this, &QTableView::clicked, this, &DataTable::activate);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &QWidget::updateGeometry);
}

void DataTable::showAsList()
{
    horizontalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(twoLineHeight);
    setWordWrap(true);
}

void DataTable::setRows(int count, CellAt cellAt)
{
    m_model->setRows(count, std::move(cellAt));
    viewport()->update();
    updateGeometry();
}

QSize DataTable::sizeHint() const
{
    const int scrollBar = horizontalScrollBar()->maximum() > 0 ? horizontalScrollBar()->sizeHint().height() : 0;
    const int headings = horizontalHeader()->isHidden() ? 0 : lineHeight;
    const int rows = std::clamp(m_model->rowCount(), 1, m_visibleRows) * verticalHeader()->defaultSectionSize();
    return {480, headings + rows + 2 * frameWidth() + scrollBar};
}

void DataTable::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        activate(currentIndex());
    else
        QTableView::keyPressEvent(event);
}

void DataTable::activate(const QModelIndex &index)
{
    if (onActivated && index.isValid())
        onActivated(index.row(), index.column());
}

} // namespace kavolin
