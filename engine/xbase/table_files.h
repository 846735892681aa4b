// The open files of one table.
#pragma once

#include "engine/xbase/locks.h"
#include "engine/xbase/pager.h"

#include <functional>

namespace xbase {

struct TableFiles {
    std::unique_ptr<Pager> rows;
    /// Null without a CDX.
    std::unique_ptr<Pager> index;
    LockWaiter *waiter = nullptr;
    /// A writer's lock on the table. It is released before the files close.
    std::unique_ptr<RangeLock> lock;
    /// A writer's word to its database, taken at the first change.
    std::function<void()> beforeFirstChange;
};

} // namespace xbase
