// One run of the engine: a job in, a reply out.
#pragma once

#include "engine/jobs/reply.h"
#include "engine/xbase/file.h"

namespace jobs {

/// Whatever goes wrong becomes an ERR reply.
Reply run(std::string_view jobBytes, xbase::FileSystem &fileSystem = xbase::nativeFileSystem());

/// The exit code where the reply could not be written after a commit, whose words are then on standard error: that the
/// bills may be saved, and under which restore point.
inline constexpr int unwrittenAfterCommit = 3;

/// Gives the program's exit code: 0 for OK, 1 for ERR, 2 when not even the reply could be written and nothing was
/// committed, else unwrittenAfterCommit.
int runFiles(const std::filesystem::path &jobFile, const std::filesystem::path &resultFile);

} // namespace jobs
