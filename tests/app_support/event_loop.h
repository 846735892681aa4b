// Running the app's event loop from a test, a benchmark or the walkthrough. Every wait throws when it gives up.
#pragma once

#include <QApplication>
#include <QCoroTask>

#include <functional>
#include <memory>

namespace support {

/// The QApplication, off screen unless QT_QPA_PLATFORM says otherwise, with the app's fonts and theme.
std::unique_ptr<QApplication> startApplication(int &argc, char **argv);

void waitUntil(const std::function<bool()> &condition, const QString &what = "the condition");

/// Until no job, request or background work is left, and the widgets are laid out.
void settle();

/// Runs a coroutine to its end.
template <typename T>
T await(QCoro::Task<T> task)
{
    waitUntil([&] { return task.isReady(); }, "the task");
    return task.operator co_await().await_resume();
}

} // namespace support
