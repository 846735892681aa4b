// Which tables the jobs of a change may write, known before any table is opened: those are locked, and every other
// table is read without a lock, so that Express may go on editing it meanwhile.
#pragma once

#include "engine/jobs/job.h"

#include <span>

namespace jobs {

/// Of all the jobs together, in upper case. None for a mode that changes nothing.
std::vector<std::string> tablesWrittenBy(std::span<const Job> jobs);

} // namespace jobs
