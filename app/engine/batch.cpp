/*
 * Sends many prepared jobs to the engine in a single run and sorts the outcomes back to them.
 * batchLines wraps each job's lines between JOB_START and JOB_END, and parseBatchOutput matches
 * replies by job number, counted from 1. A failed run gives every job the same reply.
 */
#include "app/engine/batch.h"

#include "app/engine/engine_lines.h"
#include "app/engine/engine_runner.h"
#include "app/engine/exchange_file.h"
#include "app/engine/job_lines.h"
#include "app/foundation/background.h"

namespace kavolin {

QStringList batchLines(const QString &dataDir, const QString &outputPath, const QString &moduleKey,
                       const QList<PreparedJob> &jobs)
{
    QStringList lines{"MODE|BATCH", "DATADIR|" + dataDir, "OUTFILE|" + outputPath,
                      "BACKUP_TABLES|" + tablesWrittenBy(moduleKey, jobs)};
    QStringList previous;
    for (const PreparedJob &job : jobs) {
        QStringList current = QStringList{"JOB_START"} + buildJobLines(dataDir, job) << "JOB_END";
        // Most lines are the same from job to job. Sharing them saves hundreds of megabytes in a large import.
        for (qsizetype at = 0; at < std::min(current.size(), previous.size()); ++at) {
            if (current[at] == previous[at])
                current[at] = previous[at];
        }
        lines += current;
        previous = std::move(current);
    }
    return lines;
}

QList<EngineResult> parseBatchOutput(const QString &text, qsizetype jobCount)
{
    // Each job starts out as failed, and only a RESULT line of its own replaces that.
    QList<EngineResult> results(jobCount, {.text = "ERR|ไม่ได้รับผลลัพธ์จาก VFP9 Engine สำหรับรายการนี้"});
    forEachRecord(text, [&](const QStringList &fields) {
        // "RESULT|2|ok|DOCNUM=A1" gives number 2, so results[1] is read from "OK|DOCNUM=A1". A
        // number that cannot be parsed becomes 0 and is dropped by the range check, as is one
        // above jobCount.
        const qsizetype number = fields.size() >= 4 && fields[0] == "RESULT" ? fields[1].toLongLong() : 0;
        if (number >= 1 && number <= jobCount)
            results[number - 1] = EngineResult::fromReply(fields[2].toUpper() + '|' + fields.mid(3).join('|'));
    });
    return results;
}

QCoro::Task<QList<EngineResult>> EngineRunner::commitBatch(QString dataDir, QString moduleKey, QList<PreparedJob> jobs)
{
    if (jobs.isEmpty())
        co_return {};
    // Has to live until its text has been read below, since its destructor deletes the output.
    const ExchangeFile output(m_environment, "batch");
    const EngineResult reply =
        co_await runJob(co_await inBackground(batchLines, dataDir, output.path(), moduleKey, jobs));
    if (!reply.ok)
        co_return QList<EngineResult>(jobs.size(), {.text = reply.text});
    co_return co_await inBackground(parseBatchOutput, co_await output.textIfAny(), jobs.size());
}

// Goes straight to runJob and not through run, so an engine failure comes back as a result and is
// not thrown.
QCoro::Task<EngineResult> EngineRunner::revertDocument(QString dataDir, QString revertMode, QString docnum)
{
    return runJob({"MODE|" + revertMode, "DATADIR|" + dataDir, jobLine("DOCNUM", docnum)});
}

} // namespace kavolin
