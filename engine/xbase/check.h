// Proves that every tag of a table equals its rows, in order, with sound links.
#pragma once

#include "engine/xbase/table.h"

#include <filesystem>
#include <string>
#include <vector>

namespace xbase {

/// One line for each fault found; none for a sound table. It reads every row and every page.
std::vector<std::string> checkTable(const Table &table);

/// The same for every table of a folder.
std::vector<std::string> checkFolder(const std::filesystem::path &folder);

} // namespace xbase
