// What becomes of a commit whose journal is still in the folder.
//
// The files are compared with the journal, and with the restore point where the journal says nothing:
// - only our own writing, some of it missing: the commit is rolled back;
// - all of our writing, whatever else: the commit was finished, or a copy of its result was restored, and it stays;
// - other writing and none of ours: the tables were restored, or never touched, and stay as they are;
// - other writing beside a part of ours: nothing is safe but the restore point.
// A commit that is rolled back takes its restore point with it, which holds no more than the tables do again. The point
// is noted before the journal goes, and each run tries again to remove it until it is gone.
#pragma once

#include "engine/xbase/folder.h"

namespace xbase {

/// The caller holds the folder's lock. Removes the journal and the points noted, or throws RecoveryError in the last of
/// the cases above.
void recover(Folder &folder);

} // namespace xbase
