/*
 * Starts other programs with their arguments as a list and reports how they ended. runProgram
 * suspends while its program runs, so the caller's event loop goes on, and then folds exit status,
 * exit code and error text into one ProgramEnd. The process is a child of the application object,
 * whose destruction therefore waits for it.
 */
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

namespace {

/// QProcess kills its program when the window is closed, which could be in the middle of a write to the books.
class PatientProcess : public QProcess {
public:
    using QProcess::QProcess;
    ~PatientProcess() override
    {
        // Otherwise the wait below could emit finished and resume the suspended coroutine from
        // inside this destructor.
        blockSignals(true);
        // Ten minutes at most, and no wait when the program has already ended.
        waitForFinished(10 * 60 * 1000);
    }
};

} // namespace

QCoro::Task<ProgramEnd> runProgram(QString program, QStringList arguments)
{
    // QProcess still uses itself after it has signalled, so it must outlive this call.
    const std::unique_ptr<QProcess, QScopedPointerDeleteLater> process(
        new PatientProcess(QCoreApplication::instance()));
    process->setStandardInputFile(QProcess::nullDevice());
    // Only standard error is kept, to be read once the program has ended.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program, arguments);
    if (!process->waitForStarted()) {
        const QString reason = process->error() == QProcess::FailedToStart
                                   ? "ไม่พบโปรแกรม หรือไม่มีสิทธิ์เปิดโปรแกรมนี้ หรือโปรแกรมป้องกันไวรัสกันไว้"
                                   : "โปรแกรมไม่เริ่มทำงานในเวลาที่กำหนด";
        throw std::runtime_error(QString("เริ่มโปรแกรม %1 ไม่ได้ (%2)").arg(program, reason).toStdString());
    }
    co_await qCoro(process.get(), &QProcess::finished);

    // A crash that left code 0 would read as success, so it becomes -1; a crash with code 11 keeps
    // 11.
    const bool crashedSilently = process->exitStatus() == QProcess::CrashExit && process->exitCode() == 0;
    co_return ProgramEnd{crashedSilently ? -1 : process->exitCode(),
                         QString::fromUtf8(process->readAllStandardError()).trimmed()};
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
