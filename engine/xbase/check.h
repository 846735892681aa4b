// Proves that every tag of a table equals its rows, in order, with sound links.
#pragma once

#include "engine/xbase/cdx/tag.h"
#include "engine/xbase/table.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace xbase {

struct TagFault {
    std::string tag;
    std::string reason;
};

/// The first fault of each tag that is not understood, whose pages are not sound and linked, or that does not hold
/// exactly the entries of the table's rows in order; then, under no tag's name, a free list that holds a page in use
/// or leaves the file. It reads every row once and every page in use.
std::vector<TagFault> checkIndex(const Table &table, std::span<const cdx::Tag> tags, Pager &index);

/// One line for each fault found; none for a sound table. It reads every row and every page.
std::vector<std::string> checkTable(const Table &table);

/// The same for every table of a folder.
std::vector<std::string> checkFolder(const std::filesystem::path &folder);

} // namespace xbase
