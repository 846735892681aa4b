// What the handles of app/view_engine.h stand for.
#pragma once

#include "app/view_engine.h"

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>

/// Keeps drags away from the view's widgets until the host has registered the drop plug-in.
struct KavolinRegistrar : QObject {
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool dropsEnabled = false;
};

struct KavolinEngine {
    explicit KavolinEngine(const KavolinProject &project);

    // Qt is not shown the command line, where it would find options of its own.
    int argumentCount = 1;
    char programName[16] = "morvane_desktop";
    char *arguments[2] = {programName, nullptr};

    QApplication application{argumentCount, arguments};
    KavolinRegistrar dropRegistrar;
    std::function<void()> onNextFrame;
};

/// The root screen as the platform's window. Closing its widget ends the program.
struct KavolinView : QObject {
    KavolinView(std::unique_ptr<QWidget> root, QSize size);
    ~KavolinView() override { widget->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override;

    const std::unique_ptr<QWidget> widget;
};

struct KavolinController {
    std::unique_ptr<KavolinEngine> engine;
    std::unique_ptr<KavolinView> view;
};

namespace kavolin {

/// Fills in the operations that only this platform has.
void addPlatformOperations(KavolinViewEngine &operations);

} // namespace kavolin
