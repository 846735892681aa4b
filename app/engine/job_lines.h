// From a prepared job to the lines that the engine reads, and what else the engine must be told about a module.
#pragma once

#include "app/engine/prepared_job.h"
#include "app/foundation/json_fwd.h"

#include <QStringList>

#include <optional>

namespace kavolin {

/// Throws for a job that lacks a required value, or whose amount is no number.
QStringList buildJobLines(const QString &dataDir, const PreparedJob &job);

/// The mode of the jobs that commit the module's documents; empty for a module that commits none.
QString commitModeOf(const QString &moduleKey);

/// The text of the header line that a job of the mode carries for the key, as the job's lines give it; none where the
/// job has no such line.
std::optional<QString> headerLineValue(const QString &mode, const Json &header, const char *key);

/// The tables that the engine locks to commit these jobs, as it reads them from their lines, joined with commas. A job
/// without a mode (a prepared bill) is taken as one of the module's commit.
QString tablesWrittenBy(const QString &moduleKey, const QList<PreparedJob> &jobs);

/// The engine mode that cancels a document of the module.
QString revertModeFor(const QString &moduleKey);

} // namespace kavolin
