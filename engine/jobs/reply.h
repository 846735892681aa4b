// The one line that answers a job: OK and key=value fields, or ERR, a code and a Thai message.
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace jobs {

/// The fields of the line, in TIS-620.
using Reply = std::vector<std::string>;

/// `number` is that of the document or record concerned, if there is one.
Reply success(std::size_t rows, std::string_view number = {});
Reply failure(const std::exception &error);

/// A failure to take memory or to start a thread, which the system refuses alike once a process has used all it may.
bool isOutOfMemory(const std::exception &error);

} // namespace jobs
