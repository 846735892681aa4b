// Every mode of the engine. The shape of a mode's function says how it is run.
#pragma once

#include "engine/books/company.h"
#include "engine/jobs/job.h"
#include "engine/jobs/output.h"
#include "engine/jobs/reply.h"

#include <variant>

namespace jobs {

/// Reads the company and writes lines to OUTFILE.
using Report = void (*)(books::Company &, const Job &, Output &);

/// Reads the company and writes files of its own.
using Query = Reply (*)(books::Company &, const Job &);

/// Changes the company, alone or within a batch, and gives the number or code of what it changed. Whoever runs it
/// makes the restore point and commits; when it throws, nothing of it is kept.
using Change = std::string (*)(books::Company &, const Job &);

/// Opens the company itself.
using Session = Reply (*)(const Job &, xbase::FileSystem &);

using Mode = std::variant<Report, Query, Change, Session>;

/// Refuses a job whose mode is unknown.
Mode modeOf(const Job &job);

} // namespace jobs
