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

/// The pages of an index file that are in use, by offset.
class UsedPages {
public:
    /// False if it was there already.
    bool insert(cdx::PageOffset offset);

private:
    std::vector<bool> m_used;
};

/// The first fault of each tag that is not understood, whose pages are not sound and linked, or that does not hold
/// exactly the entries of the table's rows in order. It reads every row once and the whole index file; the pages of
/// the tags join `used`, where none of them may be yet.
std::vector<TagFault> checkTags(const Table &table, std::span<const cdx::Tag> tags, Pager &index, UsedPages &used);

/// One line for each fault found; none for a sound table. It reads every row and every page.
std::vector<std::string> checkTable(const Table &table);

/// The same for every table of a folder.
std::vector<std::string> checkFolder(const std::filesystem::path &folder);

} // namespace xbase
