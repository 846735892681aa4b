// Which tables a job of a mode may write, known from the job alone. The engine locks those for the job, and reads
// every other table without a lock, so that Express may go on editing it meanwhile; the app's check tries the same
// locks before the commit takes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {

/// What the job says that changes what it writes.
struct JobWrites {
    std::string_view mode;
    /// The register that a MASTER_UPSERT writes: ARMAS, APMAS, STMAS, STMAS_PRICE or GLACC, in any case.
    std::string_view target;
    bool postsVoucher = false; ///< POSTGL is Y.
    bool movesStock = true;    ///< CUTBAL is not N.
};

/// In upper case, without repeats. None for a mode or target that changes nothing.
std::vector<std::string> tablesWrittenBy(const JobWrites &job);

} // namespace common
