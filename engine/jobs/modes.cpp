#include "engine/jobs/modes.h"

#include "engine/books/refusal.h"
#include "engine/jobs/batch.h"

#include <map>

namespace jobs {

Mode modeOf(const Job &job)
{
    // clang-format off
    static const std::map<std::string, Mode> modes = {
        {"BATCH", runBatch},
    };
    // clang-format on

    const auto found = modes.find(job.mode());
    if (found == modes.end())
        throw books::Refusal("UNKNOWN_MODE", "ไม่รู้จักคำสั่ง \"{}\"", {job["MODE"].view()});
    return found->second;
}

} // namespace jobs
