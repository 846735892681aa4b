/*
 * Merges the tables that each job may write, found from its mode, target and effects, into one
 * list without repeats.
 */
#include "engine/jobs/writes.h"

#include "common/commit_writes.h"
#include "engine/jobs/commits.h"

#include <algorithm>

namespace jobs {

std::vector<std::string> tablesWrittenBy(std::span<const Job> jobs)
{
    std::vector<std::string> names;
    for (const Job &job : jobs) {
        for (std::string &name : common::tablesWrittenBy({.mode = job.mode(),
                                                          .target = job["TARGET"].view(),
                                                          .postsVoucher = postsVoucher(job),
                                                          .movesStock = movesStock(job)})) {
            // Names stay in the order of their first appearance; the linear search suits a short
            // list.
            if (std::ranges::find(names, name) == names.end())
                names.push_back(std::move(name));
        }
    }
    return names;
}

} // namespace jobs
