// Restore points as the journal knows them: folders of copies of tables, side by side in a folder of the company's.
#pragma once

#include "engine/xbase/pager.h"

namespace xbase {

/// Where the points of `points` are made and unmade. The app takes any folder with tables directly in `points` for a
/// point, so a point in the making lies a level deeper.
std::filesystem::path workshopOf(const std::filesystem::path &points);

/// Moves the point into the workshop first, so that half a point is never offered, then removes it.
void discardPoint(const std::filesystem::path &point);

/// Whether the point holds each of the files as it was before these changes.
bool holdsBefore(const std::filesystem::path &point, const std::vector<FileChanges> &files, FileSystem &fileSystem);

} // namespace xbase
