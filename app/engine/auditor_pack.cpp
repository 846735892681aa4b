/*
 * Has the engine fill a new temporary folder with one fiscal year's figures and hands that folder
 * to the caller.
 */
#include "app/engine/engine_lines.h"
#include "app/engine/engine_runner.h"
#include "app/engine/exchange_file.h"

#include <QDir>

namespace kavolin {

QCoro::Task<std::unique_ptr<ExchangeFile>> EngineRunner::buildAuditorPack(QString dataDir, int fiscalYear, QString asOf)
{
    // Owned from the start, so the folder is also removed when run throws. The empty suffix keeps
    // ".txt" off its name.
    auto folder = std::make_unique<ExchangeFile>(m_environment, "cpa", QString());
    QDir().mkpath(folder->path());

    Job job{"CPA_PACK",
            dataDir,
            {jobLine("FISCAL_YEAR", QString::number(fiscalYear))},
            "ดึงข้อมูลกระดาษทำการ CPA Pack ไม่สำเร็จ: "};
    if (!asOf.isEmpty())
        job.lines << jobLine("ASOF", asOf);
    job.lines << "OUTDIR|" + folder->path();
    co_await run(job);
    co_return std::move(folder);
}

} // namespace kavolin
