// A small layout builder, so that a view reads like its screen:
//
//     card({title, row({month, year, stretch(), exportButton})})
//
// Every builder gives a widget, which can be hidden and which its parent owns.
#pragma once

#include "app/widgets/theme/theme.h"

#include <QWidget>

class QBoxLayout;
class QScrollArea;

namespace kavolin {

/// One place in a row or a column. A null widget is left out, so `shown ? widget : nullptr` works.
struct Item {
    Item(QWidget *widget, int stretch = 0, int space = 0) : widget(widget), stretch(stretch), space(space) {}

    QWidget *widget;
    int stretch;
    int space;
};

/// Empty room that takes what is left.
inline Item stretch()
{
    return {nullptr, 1};
}

inline Item space(int pixels)
{
    return {nullptr, 0, pixels};
}

/// The widget takes what is left.
inline Item grow(QWidget *widget, int share = 1)
{
    return {widget, share};
}

/// A row or a column, perhaps on a rounded surface. A row centres its items vertically; a column keeps them at the top.
class Box : public QWidget {
public:
    Box(Qt::Orientation orientation, const QList<Item> &items = {});

    Box *add(const Item &item);
    Box *spacing(int pixels);
    Box *padding(int all) { return padding(all, all); }
    Box *padding(int horizontal, int vertical) { return padding(horizontal, vertical, horizontal, vertical); }
    Box *padding(int left, int top, int right, int bottom);
    /// Puts the items that a row has so far at its top.
    Box *alignTop();
    Box *surface(const QBrush &fill, const QColor &edge, int radius);
    /// A tinted surface.
    Box *tone(Tone tone);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QBoxLayout *m_layout;
    QBrush m_fill;
    QColor m_edge = theme::clear;
    int m_radius = theme::controlRadius;
};

Box *row(const QList<Item> &items);
Box *column(const QList<Item> &items);
/// A column without gaps: a title over its explanation.
Box *stack(const QList<Item> &items);
/// A column on a white card.
Box *card(const QList<Item> &items);
/// A column in a tinted box, for use inside a card.
Box *panel(Tone tone, const QList<Item> &items);

/// A row that wraps onto further lines.
QWidget *flow(const QList<QWidget *> &widgets, int gap = theme::smallGap);
/// Cells of equal size, in as many columns of at least this width as fit.
QWidget *tiles(int minimumWidth, const QList<QWidget *> &widgets, int mostColumns = 0);
/// The same in one column, and in one more from each of the rising widths in `columnsFrom`.
QWidget *tiles(const QList<int> &columnsFrom, const QList<QWidget *> &widgets);

/// A thin horizontal rule.
QWidget *divider();
/// Scrolls the content vertically when it does not fit.
QScrollArea *scrolling(QWidget *content);
/// A whole page: its sections, with the page's margins, scrolling.
QScrollArea *scrollingPage(const QList<Item> &sections);

/// Makes the content the parent's only child, as large as the parent.
void fill(QWidget *parent, QWidget *content);

/// setVisible that is safe while a view is still being built, when it would open the widget as a window.
void setShown(QWidget *widget, bool shown);

/// A place whose content is replaced as a whole, such as a result card. Hidden while it is empty.
class Slot : public QWidget {
public:
    Slot();
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

private:
    QWidget *m_content = nullptr;
};

/// Moves the keyboard's focus on in the order of the layouts, whenever the widgets were made, and only inside `root`.
bool focusNextWithin(QWidget *root, bool forward);

} // namespace kavolin
