// One import as one job of the engine, and the outcome of each of its documents.
#pragma once

#include "app/engine/engine_result.h"
#include "app/engine/prepared_job.h"

#include <QStringList>

namespace kavolin {

QStringList batchLines(const QString &dataDir, const QString &outputPath, const QString &moduleKey,
                       const QList<PreparedJob> &jobs);

/// Exactly `jobCount` results, in job order. A job that the output does not mention has failed.
QList<EngineResult> parseBatchOutput(const QString &text, qsizetype jobCount);

} // namespace kavolin
