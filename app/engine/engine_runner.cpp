/*
 * Runs the engine as a separate program, once per job, and turns what it leaves behind into a
 * result. runJob is the core: it checks the executable and the paths, writes the lines to one
 * temporary file, waits for the program, reads the reply from a second one and reports the usage.
 * run adds MODE and DATADIR and throws on a failed reply. runForOutput adds a further file for the
 * data and returns its text.
 */
#include "app/engine/engine_runner.h"

#include "app/engine/engine_lines.h"
#include "app/engine/exchange_file.h"
#include "app/engine/job_usage.h"
#include "app/foundation/background.h"
#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/foundation/tis620.h"
#include "app/platform/paths.h"
#include "app/platform/processes.h"

#include <QDir>
#include <QElapsedTimer>

namespace kavolin {

namespace {

/// The first of the job's paths that would reach the engine changed, and so name another folder.
std::optional<QString> unwritablePath(const QStringList &lines)
{
    for (const QString &line : lines) {
        const bool namesPath =
            line.startsWith(u"DATADIR|") || line.startsWith(u"OUTFILE|") || line.startsWith(u"OUTDIR|");
        // writeJobFile turns line breaks into spaces, and TIS-620 cannot hold every character, so
        // such a path would arrive altered. Lines that name no path are not checked here.
        if (namesPath && (!fitsTis620(line) || line.contains('\n') || line.contains('\r')))
            return line.section('|', 1);
    }
    return std::nullopt;
}

/// The engine's exit code where it committed but could not write its reply; its words are on standard error.
constexpr int unwrittenAfterCommit = 3;

// The exit code is looked at before the reply file, so nothing in that file can hide a commit. A
// "|" in the words becomes "/", which keeps them in one field when fromReply splits the reply.
QString replyOf(const ProgramEnd &end, const ExchangeFile &resultFile)
{
    // The bills may be saved: the words say so and name the restore point, as a reply that was written would.
    if (end.exitCode == unwrittenAfterCommit)
        return "ERR|IO_ERROR|" + QString(end.standardError).replace('\n', ' ').replace('|', '/');
    if (QFileInfo(resultFile.path()).isFile())
        return readEngineFile(resultFile.path()).trimmed();
    return QString("ERR|Engine exited (%1) without output").arg(end.exitCode);
}

void writeJobFile(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    // Breaks inside an entry become spaces before the CRLF is added, so that one entry stays one
    // line for the engine.
    for (const QString &line : lines)
        bytes += encodeTis620(line).replace('\r', ' ').replace('\n', ' ') + "\r\n";
    saveFile(path, bytes);
}

} // namespace

QString locateEngineExecutable(const QString &programDir)
{
    const QString name = programFileName("morvane_engine");
    const QString bundled = joinPath(programDir, "engine/" + name);
    // The fallback is returned whether or not it exists; runJob reports a missing program when a
    // job is run.
    return QFileInfo::exists(bundled) ? bundled : joinPath(parentPath(QDir::currentPath()), "vfp_engine/" + name);
}

EngineRunner::EngineRunner(QString exePath, Environment environment)
    : m_exePath(std::move(exePath)), m_environment(std::move(environment))
{
}

QCoro::Task<EngineResult> EngineRunner::runJob(QStringList lines)
{
    if (!QFileInfo::exists(m_exePath)) {
        co_return EngineResult{.text = "ERR|ไม่พบไฟล์ " + programFileName("morvane_engine") + " ที่ " + m_exePath +
                                       " (กรุณา Build vfp_engine ก่อน)"};
    }
    if (const auto path = co_await inBackground(unwritablePath, lines)) {
        co_return EngineResult{.text = "ERR|ที่อยู่ " + *path +
                                       " มีตัวอักษรที่ Express อ่านไม่ได้ กรุณาใช้โฟลเดอร์ที่ชื่อเป็นภาษาไทย ภาษาอังกฤษ หรือตัวเลขเท่านั้น"};
    }

    // Both objects must live until the reply has been read, as their destructors delete the files,
    // also when runProgram throws.
    const ExchangeFile jobFile(m_environment, "in");
    const ExchangeFile resultFile(m_environment, "out");
    co_await inBackground(writeJobFile, jobFile.path(), lines);

    QElapsedTimer stopwatch;
    stopwatch.start();
    const ProgramEnd end = co_await runProgram(m_exePath, {jobFile.path(), resultFile.path()});
    const qint64 durationMs = stopwatch.elapsed();

    const auto result = EngineResult::fromReply(replyOf(end, resultFile));
    // Taken by value, so that the millions of lines of a large import are also freed in the background.
    const UsageEvent usage = co_await inBackground(
        [result, durationMs](QStringList ran) { return usageOfJob(ran, result, durationMs); }, std::move(lines));
    // Jobs turned away above, for a missing program or an unwritable path, have returned by now
    // and are not reported.
    if (telemetryHook)
        telemetryHook(usage);
    co_return result;
}

QCoro::Task<> EngineRunner::run(Job job)
{
    const EngineResult result = co_await runJob(QStringList{"MODE|" + job.mode, "DATADIR|" + job.dataDir} + job.lines);
    if (!result.ok)
        throw Error(job.failureText + result.text);
}

QCoro::Task<QString> EngineRunner::runForOutput(Job job, QString fileTag, Output output)
{
    // Deleted when this coroutine ends, so the caller gets the text and not the path.
    const ExchangeFile outputFile(m_environment, fileTag);
    job.lines << "OUTFILE|" + outputFile.path();
    co_await run(std::move(job));
    if (output == Output::Optional)
        co_return co_await outputFile.textIfAny();
    // A required output that is missing makes readEngineFile throw, after a job that itself said
    // OK.
    co_return co_await inBackground(readEngineFile, outputFile.path());
}

QCoro::Task<QString> EngineRunner::exportData(QString dataDir, ExportRequest request)
{
    Job job{request.mode, dataDir, {}, "ส่งออกข้อมูลไม่สำเร็จ: "};
    const std::pair<const char *, QString> filters[] = {
        {"TARGET", request.target},
        {"DATEFROM", request.dateFrom},
        {"DATETO", request.dateTo},
        {request.mode == "EXPORT_BKTRN" ? "BNKACC" : "PREFIX", request.prefix},
    };
    // An empty filter is left out altogether, not sent as an empty value.
    for (const auto &[key, value] : filters) {
        if (!value.isEmpty())
            job.lines << jobLine(key, value);
    }
    return runForOutput(job, "exp", Output::Required);
}

} // namespace kavolin
