// Other programs. None is run through a shell.
#pragma once

#include <QCoroTask>
#include <QStringList>

namespace kavolin {

struct ProgramResult {
    int exitCode = 0; ///< Never 0 for a program that crashed.
    QByteArray standardOutput;
    QByteArray standardError;
};

/// Runs the program to its end, without a console window. Throws when it cannot be started.
QCoro::Task<ProgramResult> runProgram(QString program, QStringList arguments);

/// The name of a program's file on this system: with ".exe" on Windows.
QString programFileName(const QString &name);

/// Shows the file in Explorer; on Linux opens its folder. Errors are ignored.
void showFileInExplorer(const QString &path);

} // namespace kavolin
