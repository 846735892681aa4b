// Other programs. None is run through a shell.
#pragma once

#include <QCoroTask>
#include <QStringList>

namespace kavolin {

struct ProgramEnd {
    /// Never 0 after a crash.
    int exitCode = 0;
    /// What it wrote to its standard error, as UTF-8.
    QString standardError;
};

/// Runs the program to its end, without a console window, even if the app is closed meanwhile. Throws when it cannot be
/// started.
QCoro::Task<ProgramEnd> runProgram(QString program, QStringList arguments);

/// The name of a program's file on this system: with ".exe" on Windows.
QString programFileName(const QString &name);

/// Shows the file in Explorer; on Linux opens its folder. Errors are ignored.
void showFileInExplorer(const QString &path);

} // namespace kavolin
