#include "app/widgets/scroll_into_view.h"

#include "app/widgets/theme/theme.h"

#include <QCoreApplication>
#include <QScrollArea>

namespace kavolin {

void scrollIntoView(QWidget *widget)
{
    const auto scroll = [widget] {
        QScrollArea *page = nullptr;
        for (QWidget *outer = widget; outer; outer = outer->parentWidget()) {
            // A new size climbs one level with each round of events.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            page = page ? page : qobject_cast<QScrollArea *>(outer);
        }
        if (!page || !widget->isVisible())
            return;
        // The top comes last, so that it wins where the widget is taller than the page.
        for (const int y : {widget->height(), 0})
            page->ensureVisible(0, widget->mapTo(page->widget(), QPoint(0, y)).y(), 0, theme::sectionGap);
    };
    QMetaObject::invokeMethod(widget, scroll, Qt::QueuedConnection);
}

} // namespace kavolin
