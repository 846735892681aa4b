// PREFLIGHT: are the codes, bills, dates and tables of an import usable? It changes nothing.
#pragma once

#include "engine/jobs/modes.h"

namespace jobs {

Reply preflight(const Job &job, xbase::FileSystem &fileSystem);

} // namespace jobs
