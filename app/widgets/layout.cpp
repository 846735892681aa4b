/*
 * Builds widgets out of nested rows, columns and wrapping flows, and moves the keyboard focus
 * through them. The builders are thin: they make a Box or a holder around a FlowLayout, and a
 * Box's setters return the box for chaining. Box turns an Item into a widget, a stretch or a gap
 * and picks the alignment from the widget's size policy at that moment, so the policy should be
 * set before the widget is added. focusNextWithin later walks the same layouts, so the order in
 * which items were added is also the order of Tab.
 */
#include "app/widgets/layout.h"

#include "app/widgets/dialog.h"

#include "app/widgets/flow_layout.h"
#include "app/widgets/painting.h"
#include "app/widgets/theme/style_sheet.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace kavolin {

namespace {

/// Leaves spare height below its items instead of spreading it between them.
class ColumnLayout : public QVBoxLayout {
public:
    // Given 600 pixels for items that need 200, they get the top 200, unless one of them, such as
    // a stretch, expands vertically; then the whole height is used.
    void setGeometry(const QRect &rect) override
    {
        QRect used = rect;
        if (!(expandingDirections() & Qt::Vertical))
            used.setHeight(
                std::min(rect.height(), hasHeightForWidth() ? heightForWidth(rect.width()) : sizeHint().height()));
        QVBoxLayout::setGeometry(used);
    }
};

bool wantsFullHeight(const QWidget *widget)
{
    // The widget's own layout is asked too, as a plain holder's size policy does not tell that
    // something inside it expands.
    const QLayout *inner = widget->layout();
    return widget->sizePolicy().expandingDirections() & Qt::Vertical ||
           (inner && inner->expandingDirections() & Qt::Vertical);
}

Qt::Alignment alignmentOf(QWidget *widget, bool inRow)
{
    if (inRow)
        return wantsFullHeight(widget) ? Qt::Alignment() : Qt::AlignVCenter;
    // Without an alignment, a widget that cannot grow would limit the width of its whole column.
    return widget->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag ? Qt::Alignment() : Qt::AlignLeft;
}

QWidget *widgetAround(FlowLayout *layout, const QList<QWidget *> &widgets)
{
    auto *holder = new QWidget;
    holder->setLayout(layout);
    for (QWidget *widget : widgets) {
        if (widget)
            layout->addWidget(widget);
    }
    return holder;
}

bool isUsable(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled();
}

/// `from` is among them even if it cannot take the focus.
void collectTabStops(QWidget *widget, const QWidget *from, QList<QWidget *> &stops)
{
    if (!widget || !widget->isVisible())
        return;
    if (widget == from || (widget->isEnabled() && widget->focusPolicy() & Qt::TabFocus))
        stops << widget;
    // A scroll area's content is not in a layout, so it is reached through widget().
    if (const auto *area = qobject_cast<QScrollArea *>(widget))
        collectTabStops(area->widget(), from, stops);
    // Spacers give a null widget here, which the first test turns away.
    for (int index = 0; widget->layout() && index < widget->layout()->count(); ++index)
        collectTabStops(widget->layout()->itemAt(index)->widget(), from, stops);
}

} // namespace

Box::Box(Qt::Orientation orientation, const QList<Item> &items)
    : m_layout(orientation == Qt::Horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout) : new ColumnLayout)
{
    setLayout(m_layout);
    spacing(theme::gap)->padding(0);
    for (const Item &item : items)
        add(item);
}

Box *Box::add(const Item &item)
{
    const bool isRow = m_layout->direction() == QBoxLayout::LeftToRight;
    // The first case that applies wins. A null widget without stretch or space adds nothing, but
    // one from grow() still leaves its stretch as empty room.
    if (item.widget)
        m_layout->addWidget(item.widget, item.stretch, alignmentOf(item.widget, isRow));
    else if (item.stretch > 0)
        m_layout->addStretch(item.stretch);
    else if (item.space > 0)
        m_layout->addSpacing(item.space);
    return this;
}

Box *Box::spacing(int pixels)
{
    m_layout->setSpacing(pixels);
    return this;
}

Box *Box::padding(int left, int top, int right, int bottom)
{
    m_layout->setContentsMargins(left, top, right, bottom);
    return this;
}

Box *Box::alignTop()
{
    for (int index = 0; index < m_layout->count(); ++index)
        m_layout->itemAt(index)->setAlignment(Qt::AlignTop);
    return this;
}

Box *Box::surface(const QBrush &fill, const QColor &edge, int radius)
{
    m_fill = fill;
    m_edge = edge;
    m_radius = radius;
    update();
    return this;
}

Box *Box::tone(Tone tone)
{
    // Keeps the radius, so a surface set earlier decides the corners.
    return surface(theme::colorsOf(tone).fill, theme::colorsOf(tone).edge, m_radius);
}

void Box::paintEvent(QPaintEvent *)
{
    if (m_fill.style() == Qt::NoBrush)
        return;
    QPainter painter(this);
    paintBox(painter, rect(), m_fill, m_edge, m_radius);
}

Box *row(const QList<Item> &items)
{
    return new Box(Qt::Horizontal, items);
}

Box *column(const QList<Item> &items)
{
    return new Box(Qt::Vertical, items);
}

Box *stack(const QList<Item> &items)
{
    return column(items)->spacing(0);
}

Box *card(const QList<Item> &items)
{
    return column(items)->padding(theme::cardPadding)->surface(theme::surface, theme::border, theme::cardRadius);
}

Box *panel(Tone tone, const QList<Item> &items)
{
    return column(items)->spacing(theme::tightGap)->padding(theme::sectionGap, theme::gap)->tone(tone);
}

QWidget *flow(const QList<QWidget *> &widgets, int gap)
{
    return widgetAround(new FlowLayout(gap), widgets);
}

QWidget *tiles(int minimumWidth, const QList<QWidget *> &widgets, int mostColumns)
{
    return widgetAround(new FlowLayout(theme::gap, minimumWidth, mostColumns), widgets);
}

QWidget *tiles(const QList<int> &columnsFrom, const QList<QWidget *> &widgets)
{
    return widgetAround(new FlowLayout(theme::gap, columnsFrom), widgets);
}

QWidget *divider()
{
    Box *rule = column({})->surface(theme::border, theme::clear, 0);
    rule->setFixedHeight(1);
    return rule;
}

QScrollArea *scrolling(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    theme::styleControl(area->verticalScrollBar());
    theme::styleControl(area->horizontalScrollBar());
    area->setWidgetResizable(true);
    // Without TabFocus the area itself is no stop for collectTabStops.
    area->setFocusPolicy(Qt::ClickFocus);
    area->setWidget(content);
    // setWidget turns the content's background filling on, so it has to be turned off after that
    // call for the surface behind to show through.
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return area;
}

QScrollArea *scrollingPage(const QList<Item> &sections)
{
    return scrolling(column(sections)->spacing(theme::sectionGap)->padding(theme::pageMargin, theme::sectionGap));
}

void fill(QWidget *parent, QWidget *content)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins({});
    if (content)
        layout->addWidget(content);
}

void setShown(QWidget *widget, bool shown)
{
    // Clearing this mark makes Qt forget an earlier hide(), so the widget appears along with the
    // parent it gets later.
    if (shown && !widget->parentWidget())
        widget->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    else
        widget->setVisible(shown);
}

Slot::Slot()
{
    fill(this, nullptr);
    hide();
}

// The slot takes over the content and schedules the old one for deletion, so pointers to the old
// one must not be kept, and the widget already held must not be passed again.
void Slot::setContent(QWidget *content)
{
    // The old content may hold the button whose click is still being handled.
    if (m_content) {
        layout()->removeWidget(m_content);
        // Deletion waits for the event loop, so until then the old content must be out of sight.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    if (content) {
        layout()->addWidget(content);
        content->show();
    }
    setShown(this, content);
}

// Apart from an open dialog's own answer, false means that the focused widget is hidden or
// disabled and the focus stays; true also covers a root without any stops.
bool focusNextWithin(QWidget *root, bool forward)
{
    // While a dialog is open the keyboard stays in it, wherever the focus was left, as it is when the control that
    // opened a file dialog from it has gone.
    if (Dialog *dialog = frontDialog(root->window()); dialog && dialog != root && !dialog->isAncestorOf(root))
        return dialog->moveFocus(forward);

    // Qt also asks when the focused button is disabled or hidden. The page must not jump then, but the next Tab should
    // go on from there.
    static QPointer<QWidget> from;
    if (QWidget *focused = root->window()->focusWidget()) {
        from = focused;
        if (!isUsable(focused))
            return false;
    }

    QList<QWidget *> stops;
    collectTabStops(root, from, stops);
    if (stops.isEmpty())
        return true;
    const qsizetype current = stops.indexOf(from);
    // With 4 stops, forward from the last gives 4 % 4 = 0, and back from the first gives 0 + 4 - 1
    // = 3. If the remembered widget is not among them, current is -1: forward starts at the first
    // stop and back at the last.
    const qsizetype next = forward ? current + 1 : std::max<qsizetype>(current, 0) + stops.size() - 1;
    root->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    stops[next % stops.size()]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Scroll areas may be nested, so each one on the way up is scrolled.
    for (QWidget *parent = root->focusWidget(); parent; parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(parent))
            area->ensureWidgetVisible(root->focusWidget());
    }
    return true;
}

} // namespace kavolin
