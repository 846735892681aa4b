// Which tables the jobs of a change may write, known before any table is opened (common/commit_writes.h).
#pragma once

#include "engine/jobs/job.h"

#include <span>

namespace jobs {

/// Of all the jobs together, in upper case. None for a mode that changes nothing.
std::vector<std::string> tablesWrittenBy(std::span<const Job> jobs);

} // namespace jobs
