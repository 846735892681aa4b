// On Linux the view is a window of its own, and Qt runs the message loop.
#ifndef _WIN32

#include "app/view/engine.h"

KavolinView::KavolinView(std::unique_ptr<QWidget> root, QSize size) : widget(std::move(root))
{
    widget->resize(size);
    widget->winId();
    widget->installEventFilter(this);
}

bool KavolinView::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Close)
        QCoreApplication::exit();
    return false;
}

void kavolin::addPlatformOperations(KavolinViewEngine &operations)
{
    operations.showWindow = [](KavolinView *view, const char *title) {
        view->widget->setWindowTitle(QString::fromUtf8(title));
        view->widget->show();
    };
    operations.runUntilClosed = [](KavolinController *) { QApplication::exec(); };
}

#endif
