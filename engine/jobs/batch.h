// Writing: many jobs under one restore point and one commit, or a single one.
#pragma once

#include "engine/jobs/modes.h"

namespace jobs {

/// A job that is refused fails alone. A lock, a damaged table or a failing disk fails the batch, with nothing written.
Reply runBatch(const Job &batch, xbase::FileSystem &fileSystem);

Reply runChange(Change change, const Job &job, xbase::FileSystem &fileSystem);

/// The names of a comma-separated list.
std::vector<std::string> tableNames(std::string_view list);

} // namespace jobs
