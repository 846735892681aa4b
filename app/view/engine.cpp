/*
 * Provides the function table through which a host creates, redraws and ends the application. The
 * host first creates an engine, then hands it to createController, which joins it with a view
 * under one owner. A frame callback is stored in the engine and waits there until forceRedraw runs
 * it.
 */
#include "app/view/engine.h"

#include "app/shell/application.h"

#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include <utility>

bool KavolinRegistrar::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type type = event->type();
    // True swallows the event before the window sees it.
    return !dropsEnabled && (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop);
}

KavolinEngine::KavolinEngine(const KavolinProject &project)
{
    // KavolinView's event filter handles closing instead.
    QApplication::setQuitOnLastWindowClosed(false);
    const QString assets = QDir::fromNativeSeparators(QString::fromUtf16(project.assetsPath));
    kavolin::prepareApplication(QDir(QApplication::applicationDirPath()).absoluteFilePath(assets));
}

namespace {

/// No exception may cross into the host.
template <typename Create>
auto orNull(Create create) -> decltype(create())
{
    try {
        return create();
    } catch (const std::exception &error) {
        qCritical("%s", error.what());
        return nullptr;
    }
}

KavolinEngine *createEngine(const KavolinProject *project)
{
    return orNull([&] { return new KavolinEngine(*project); });
}

KavolinController *createController(int width, int height, KavolinEngine *engine)
{
    // Owned before anything can throw, so a failure deletes the engine too, after the view.
    std::unique_ptr<KavolinEngine> owned(engine);
    return orNull([&] {
        auto view = std::make_unique<KavolinView>(kavolin::createRootView(), QSize(width, height));
        // The window handle exists already because KavolinView's constructor calls winId().
        view->widget->windowHandle()->installEventFilter(&engine->dropRegistrar);
        return new KavolinController{std::move(owned), std::move(view)};
    });
}

void destroyController(KavolinController *controller)
{
    // The view goes first so that its pending deletions can run while the engine's QApplication
    // still exists.
    controller->view.reset();
    // No event loop follows that would carry out a deleteLater().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete controller;
}

KavolinRegistrar *pluginRegistrar(KavolinEngine *engine, const char *name)
{
    return qstrcmp(name, KAVOLIN_DROP_PLUGIN) == 0 ? &engine->dropRegistrar : nullptr;
}

void setNextFrameCallback(KavolinEngine *engine, void (*callback)(void *), void *data)
{
    engine->onNextFrame = [=] { callback(data); };
}

void forceRedraw(KavolinController *controller)
{
    // The view is the timer's context: destroying it cancels the call, which would otherwise use a
    // deleted controller. The callback is taken out before it runs, so it runs once and may set a
    // successor.
    QTimer::singleShot(0, controller->view.get(), [controller] {
        controller->view->widget->grab(); // A hidden window is never asked to paint.
        if (const auto callback = std::exchange(controller->engine->onNextFrame, {}))
            callback();
    });
}

} // namespace

extern "C" Q_DECL_EXPORT const KavolinViewEngine *kavolinViewEngine()
{
    // Static, because the host keeps using the table after this call returns.
    static KavolinViewEngine operations{
        .createEngine = createEngine,
        .createController = createController,
        .destroyController = destroyController,
        .view = [](KavolinController *controller) { return controller->view.get(); },
        .pluginRegistrar = pluginRegistrar,
        .registerDropPlugin = [](KavolinRegistrar *registrar) { registrar->dropsEnabled = true; },
        .setNextFrameCallback = setNextFrameCallback,
        .forceRedraw = forceRedraw,
    };
    kavolin::addPlatformOperations(operations);
    return &operations;
}
