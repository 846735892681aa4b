// Everything that the app takes from the world around it. It is handed in at start, so that a test can answer it.
#pragma once

#include "app/platform/file_dialogs.h"

#include <QDateTime>

#include <functional>

namespace kavolin {

struct Environment {
    std::shared_ptr<FileDialogs> dialogs;
    std::function<QDateTime()> now; ///< Local time.

    QString executable; ///< The running one.
    qint64 processId = 0;
    QString programDir; ///< Holds the running executable, `data` and `engine`.
    QString assetsDir;
    QString supportDir; ///< The user's application-support folder; it may not exist yet.
    QString tempDir;
    QString windowsFontDir;

    QString serverAddress;
    QString lineAddress;

    std::function<void(const QString &path)> showFile;
    std::function<bool(const QString &address)> openWebPage;
    std::function<void()> endProgram; ///< At once, with exit code 0.

    QDate today() const { return now().date(); }
};

/// The real dialogs, clock, folders and browser.
Environment systemEnvironment(const QString &assetsDir, const QString &serverAddress);

} // namespace kavolin
