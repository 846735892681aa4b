// No write without a restore point: copies of the tables in mv_backup/yyyyMMddHHmmss, which the app can put back.
#pragma once

#include "engine/xbase/database.h"

namespace jobs {

/// Copies the tables' files into a new point and gives its folder. A point is complete or absent, and never
/// replaces another. The database must be open for writing.
std::filesystem::path makeRestorePoint(xbase::Database &database, const std::vector<std::string> &tables,
                                       xbase::FileSystem &fileSystem);

/// Makes a point of every changed table and of `alsoKept`, then commits. Without changes it does nothing, and a commit
/// that fails with the tables as they were (a lock, a journal that could not be written) takes its point away again.
void commitWithRestorePoint(xbase::Database &database, const std::vector<std::string> &alsoKept,
                            xbase::FileSystem &fileSystem);

enum class SetupStep { First, Further };

/// A set-up is one job and then one more for each row of a workbook, hundreds within seconds. Their points would bury
/// all others, so only the one from before the set-up is kept: a further step gives up its own once it has committed,
/// unless something else has changed the set-up's tables since the step before it.
void commitSetup(xbase::Database &database, SetupStep step, xbase::FileSystem &fileSystem);

} // namespace jobs
