#include "app/widgets/focus_keeper.h"

#include "app/widgets/dialog.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace kavolin {

namespace {

void makeActive(QWidget *window)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
}

class FocusKeeper : public QObject {
public:
    explicit FocusKeeper(QWidget *window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            if (event->spontaneous())
                catchUpWithActivation();
            break;
        case QEvent::FocusIn:
            if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->window() == m_window) {
                if (Dialog *dialog = dialogInFrontOf(widget))
                    dialog->setFocus(Qt::OtherFocusReason);
                else if (widget != m_window)
                    m_place = widget;
            }
            break;
        case QEvent::WindowActivate: // Sent before Qt gives the focus back.
            if (watched == m_window && !isUsable(m_window->focusWidget())) {
                Dialog *dialog = frontDialog(m_window);
                (dialog ? static_cast<QWidget *>(dialog) : m_window)->setFocus(Qt::ActiveWindowFocusReason);
            }
            break;
        case QEvent::EnabledChange:
        case QEvent::Show:
            if (watched == m_place && isUsable(m_place) && isLeftNowhere() && !dialogInFrontOf(m_place))
                m_place->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
        }
        return false;
    }

private:
    /// When a dialog of Qt's own closes from one of its native child windows, the system gives the keyboard back to
    /// this window but Qt's widgets may not learn of it: the keys still come, and move the focus, but no control has it
    /// in Qt's eyes, so none shows its focus and none hears that it has it. The first key or click puts that right.
    ///
    /// Only QApplication::setActiveWindow tells the widgets. Qt marks it deprecated from 6.5 on in favour of
    /// QWidget::activateWindow, but that asks the system, which has nothing left to do and so never reports back: the
    /// call stays, without the warning that would stop a build with a newer Qt.
    void catchUpWithActivation() const
    {
        if (QApplication::activeWindow() != m_window && m_window->windowHandle() &&
            QGuiApplication::focusWindow() == m_window->windowHandle())
            makeActive(m_window);
    }

    /// While a dialog is open, the page behind it takes no keys.
    Dialog *dialogInFrontOf(const QWidget *widget) const
    {
        Dialog *dialog = frontDialog(m_window);
        return dialog && dialog != widget && !dialog->isAncestorOf(widget) ? dialog : nullptr;
    }

    static bool isUsable(const QWidget *widget) { return widget && widget->isVisible() && widget->isEnabled(); }

    bool isLeftNowhere() const
    {
        const QWidget *focused = m_window->focusWidget();
        return !focused || focused == m_window || focused == frontDialog(m_window);
    }

    QWidget *m_window;
    QPointer<QWidget> m_place;
};

} // namespace

void keepFocusOf(QWidget *window)
{
    new FocusKeeper(window);
}

} // namespace kavolin
