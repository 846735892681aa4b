// The undo journal: every page that a commit is about to change, as it was and as it will be. With the first the
// commit can be taken back; with both we can tell whether anybody else has written since.
#pragma once

#include "engine/xbase/pager.h"

#include <optional>

namespace xbase {

inline constexpr std::string_view journalName = "MORVANE.JNL";
/// Names the restore points of commits that were rolled back, until they are removed: a line each, as the company's
/// folder leads to them.
inline constexpr std::string_view discardNoteName = "MORVANE.DEL";

struct Journal {
    /// The folder that holds copies of the files as they were, in UTF-8; empty without one.
    std::string restorePoint;
    std::vector<FileChanges> files;

    void writeTo(File &file) const;
    /// None for a journal that was not written to its end, before which no table is touched.
    static std::optional<Journal> readFrom(File &file);
};

// Both return once the file is on the disk.
void applyChanges(const FileChanges &changes, File &file);
void undoChanges(const FileChanges &changes, File &file);

} // namespace xbase
