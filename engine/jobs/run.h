// One run of the engine: a job in, a reply out.
#pragma once

#include "engine/jobs/reply.h"
#include "engine/xbase/file.h"

namespace jobs {

/// Whatever goes wrong becomes an ERR reply.
Reply run(std::string_view jobBytes, xbase::FileSystem &fileSystem = xbase::nativeFileSystem());

/// Gives the program's exit code: 0 for OK, 1 for ERR, 2 when not even the reply could be written.
int runFiles(const std::filesystem::path &jobFile, const std::filesystem::path &resultFile);

} // namespace jobs
