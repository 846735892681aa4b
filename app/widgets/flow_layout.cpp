#include "app/widgets/flow_layout.h"

#include <algorithm>

namespace kavolin {

FlowLayout::FlowLayout(int gap, int tileWidth, int mostColumns)
    : m_gap(gap), m_tileWidth(tileWidth), m_mostColumns(mostColumns)
{
    setContentsMargins({});
}

FlowLayout::FlowLayout(int gap, QList<int> columnsFrom)
    : FlowLayout(gap, (columnsFrom.last() - int(columnsFrom.size()) * gap) / int(columnsFrom.size() + 1))
{
    m_columnsFrom = std::move(columnsFrom);
}

QList<QLayoutItem *> FlowLayout::shownItems() const
{
    QList<QLayoutItem *> shown = m_items;
    shown.removeIf([](const QLayoutItem *item) { return item->isEmpty(); });
    return shown;
}

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    for (const QLayoutItem *item : shownItems())
        width += (width ? m_gap : 0) + (m_tileWidth ? m_tileWidth : item->sizeHint().width());
    return {width, heightForWidth(width)};
}

QSize FlowLayout::minimumSize() const
{
    QSize size(0, 0);
    for (const QLayoutItem *item : shownItems())
        size = size.expandedTo(item->minimumSize());
    return size;
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::columnsIn(int width, int tileCount) const
{
    if (!m_columnsFrom.isEmpty())
        return 1 + int(std::ranges::count_if(m_columnsFrom, [width](int from) { return width >= from; }));
    const int most = std::max(1, m_mostColumns ? m_mostColumns : tileCount);
    return std::clamp((width + m_gap) / (m_tileWidth + m_gap), 1, most);
}

int FlowLayout::tileWidthIn(int width, int tileCount) const
{
    const int columns = columnsIn(width, tileCount);
    return (width - (columns - 1) * m_gap) / columns;
}

int FlowLayout::arrange(const QRect &area, bool move) const
{
    const QList<QLayoutItem *> items = shownItems();
    int top = 0;
    for (qsizetype first = 0; first < items.size();) {
        QList<QRect> line;
        int lineHeight = 0;
        for (int left = 0; first + line.size() < items.size();) {
            const QLayoutItem *item = items[first + line.size()];
            const int width = m_tileWidth ? tileWidthIn(area.width(), items.size())
                                          : std::min(item->sizeHint().width(), area.width());
            if (!line.isEmpty() && left + width > area.width())
                break;
            line << QRect(left, top, width,
                          item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height());
            lineHeight = std::max(lineHeight, line.last().height());
            left += width + m_gap;
        }
        for (QRect place : line) {
            if (m_tileWidth)
                place.setHeight(lineHeight);
            if (move)
                items[first]->setGeometry(place.translated(area.x(), area.y() + (lineHeight - place.height()) / 2));
            ++first;
        }
        top += lineHeight + m_gap;
    }
    return std::max(0, top - m_gap);
}

} // namespace kavolin
