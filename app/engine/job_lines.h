// From a prepared job to the lines that the engine reads, and what else the engine must be told about a module.
#pragma once

#include "app/engine/prepared_job.h"

#include <QStringList>

namespace kavolin {

/// Throws for a job that lacks a required value, or whose amount is no number.
QStringList buildJobLines(const QString &dataDir, const PreparedJob &job);

/// The tables that an import of the module writes, joined with commas; empty for a module without a list.
QString backupTablesFor(const QString &moduleKey);

/// The engine mode that cancels a document of the module.
QString revertModeFor(const QString &moduleKey);

} // namespace kavolin
