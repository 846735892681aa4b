// Where the application code begins.
#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace kavolin {

/// Names the program and loads its fonts and theme. Called once, after the QApplication has been made.
void prepareApplication(const QString &assetsDir);

/// The root screen, with the system's own dialogs, clock and folders.
std::unique_ptr<QWidget> createRootView();

} // namespace kavolin
