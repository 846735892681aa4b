// On Windows the view is a child of the host's window, and the host runs the message loop.
#ifdef _WIN32

#include "app/view/engine.h"

#include <QThread>
#include <QWindow>
#include <qpa/qplatformfontdatabase.h>

#include <cstdio>
#include <shellscalingapi.h>

namespace {

constexpr char nativeParentProperty[] = "_q_embedded_native_parent_handle";

HWND viewWindow(KavolinView *view)
{
    return reinterpret_cast<HWND>(view->widget->winId());
}

UINT monitorDpi(HMONITOR monitor)
{
    UINT horizontal = 0;
    UINT vertical = 0;
    const HRESULT result = GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &horizontal, &vertical);
    return SUCCEEDED(result) ? horizontal : USER_DEFAULT_SCREEN_DPI;
}

void resyncOutputStreams()
{
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}

void closePopups()
{
    for (QWidget *popup; (popup = QApplication::activePopupWidget()) && popup->close();) {
    }
}

/// Such a dialog disables its owner itself, and hands the keyboard back only to an owner that nobody else disabled.
bool nativeDialogIsOpen()
{
    const QWidget *dialog = QApplication::activeModalWidget();
    return dialog && dialog->testAttribute(Qt::WA_DontShowOnScreen);
}

bool handleTopLevelMessage(KavolinController *, HWND window, UINT message, WPARAM, LPARAM, LRESULT *result)
{
    // A popup is a window of its own, and would stay behind.
    if (message == WM_MOVE || message == WM_SIZE || message == WM_CLOSE)
        closePopups();

    // After the host has fitted the view to the new monitor, Qt scales it once more. Have it fitted again.
    if (message == WM_DPICHANGED)
        PostMessageW(window, WM_SIZE, SIZE_RESTORED, 0);

    // Closing deletes the toolkit, which must not happen inside one of its own loops.
    if (message == WM_CLOSE && QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit();
        PostMessageW(window, WM_CLOSE, 0, 0);
        *result = 0;
        return true;
    }
    return false;
}

} // namespace

KavolinView::KavolinView(std::unique_ptr<QWidget> root, QSize size) : widget(std::move(root))
{
    // Qt makes a true child window only when it is told of a native parent. The host's window replaces this one, which
    // Qt must then forget, or it centres dialogs on the wrong window.
    widget->setWindowFlag(Qt::FramelessWindowHint);
    widget->setProperty(nativeParentProperty, QVariant::fromValue(reinterpret_cast<WId>(HWND_MESSAGE)));
    widget->winId();
    widget->windowHandle()->setProperty(nativeParentProperty, {});

    widget->setGeometry({QPoint(), size / widget->devicePixelRatioF()});
    widget->installEventFilter(this);
    widget->show();
}

bool KavolinView::eventFilter(QObject *, QEvent *event)
{
    const auto host = [this] { return GetAncestor(viewWindow(this), GA_ROOT); };
    switch (event->type()) {
    case QEvent::WindowBlocked: // A modal dialog blocks only the windows that Qt knows.
        if (!nativeDialogIsOpen())
            EnableWindow(host(), FALSE);
        return false;
    case QEvent::WindowUnblocked:
        EnableWindow(host(), TRUE);
        return false;
    case QEvent::Close:
        PostMessageW(host(), WM_CLOSE, 0, 0);
        event->ignore();
        return true;
    default:
        return false;
    }
}

void kavolin::addPlatformOperations(KavolinViewEngine &operations)
{
    operations.monitorDpi = monitorDpi;
    operations.resyncOutputStreams = resyncOutputStreams;
    operations.viewWindow = viewWindow;
    operations.handleTopLevelMessage = handleTopLevelMessage;
    operations.reloadSystemFonts = [](KavolinEngine *) { QPlatformFontDatabase::repopulateFontDatabase(); };
}

#endif
