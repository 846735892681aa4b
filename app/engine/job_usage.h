// The usage event of a job that ran.
#pragma once

#include "app/engine/engine_result.h"
#include "app/foundation/usage_event.h"

#include <QStringList>

namespace kavolin {

UsageEvent usageOfJob(const QStringList &lines, const EngineResult &result, qint64 durationMs);

} // namespace kavolin
