/*
 * Fills an Environment from Qt and the running process. Folders and the process id are read once,
 * here, while the clock is asked at each call of now.
 */
#include "app/platform/environment.h"

#include "app/platform/processes.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>

namespace kavolin {

// Call it once the QCoreApplication exists and has its names set, because the program's path and
// the support folder depend on them.
Environment systemEnvironment(const QString &assetsDir, const QString &serverAddress)
{
    // endProgram uses _Exit, which runs no destructors or exit handlers, so anything to be kept
    // must be saved before.
    return {
        .dialogs = nativeFileDialogs(),
        .now = [] { return QDateTime::currentDateTime(); },
        .executable = QDir::toNativeSeparators(QCoreApplication::applicationFilePath()),
        .processId = QCoreApplication::applicationPid(),
        .programDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()),
        .assetsDir = assetsDir,
        .supportDir = QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)),
        .tempDir = QDir::toNativeSeparators(QDir::tempPath()),
        .windowsFontDir = R"(C:\Windows\Fonts)",
        .serverAddress = serverAddress,
        .lineAddress = "https://api.line.me",
        .showFile = showFileInExplorer,
        .openWebPage = [](const QString &address) { return QDesktopServices::openUrl(QUrl(address)); },
        .endProgram = [] { std::_Exit(0); },
    };
}

} // namespace kavolin
