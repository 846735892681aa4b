#include "app/platform/processes.h"

#include "app/platform/paths.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

#include <stdexcept>

namespace kavolin {

QCoro::Task<ProgramResult> runProgram(QString program, QStringList arguments)
{
    // QProcess still uses itself after it has signalled, so it must outlive this call.
    const std::unique_ptr<QProcess, QScopedPointerDeleteLater> process(new QProcess(QCoreApplication::instance()));
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(program, arguments);
    if (!process->waitForStarted())
        throw std::runtime_error(QString("เริ่มโปรแกรม %1 ไม่ได้ (%2)").arg(program, process->errorString()).toStdString());
    co_await qCoro(process.get(), &QProcess::finished);

    const bool crashedSilently = process->exitStatus() == QProcess::CrashExit && process->exitCode() == 0;
    co_return ProgramResult{crashedSilently ? -1 : process->exitCode(), process->readAllStandardOutput(),
                            process->readAllStandardError()};
}

#ifdef _WIN32

QString programFileName(const QString &name)
{
    return name + ".exe";
}

void showFileInExplorer(const QString &path)
{
    QProcess::startDetached("explorer.exe", {"/select,", QDir::toNativeSeparators(path)});
}

#else

QString programFileName(const QString &name)
{
    return name;
}

void showFileInExplorer(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(parentPath(path)));
}

#endif

} // namespace kavolin
