// Express can leave the lines and the tax records of a cancelled document in place. This knows which those are.
#pragma once

#include "engine/books/fields.h"

#include <set>

namespace books {

using Numbers = std::set<std::string, std::less<>>;

/// The numbers that only cancelled documents of the table bear.
Numbers cancelledNumbers(const Table &documents, const char *numberField = "DOCNUM");

} // namespace books
