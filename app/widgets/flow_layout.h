// The layout behind flow() and tiles().
#pragma once

#include <QLayout>

namespace kavolin {

/// Places its items from left to right, and starts a new line where the next does not fit.
class FlowLayout : public QLayout {
public:
    /// With a `tileWidth`, all items share each line's width equally and are as tall as their line.
    explicit FlowLayout(int gap, int tileWidth = 0, int mostColumns = 0);
    /// The same, with one column and one more from each of the widths in `columnsFrom`, which rise.
    FlowLayout(int gap, QList<int> columnsFrom);
    ~FlowLayout() override { qDeleteAll(m_items); }

    void addItem(QLayoutItem *item) override { m_items << item; }
    int count() const override { return m_items.size(); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override { return itemAt(index) ? m_items.takeAt(index) : nullptr; }

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange({0, 0, width, 0}, false); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    QList<QLayoutItem *> shownItems() const;
    int columnsIn(int width, int tileCount) const;
    int tileWidthIn(int width, int tileCount) const;
    /// Gives the height that is needed.
    int arrange(const QRect &area, bool move) const;

    QList<QLayoutItem *> m_items;
    int m_gap;
    int m_tileWidth;
    int m_mostColumns;
    QList<int> m_columnsFrom;
};

} // namespace kavolin
