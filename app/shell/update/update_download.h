// Fetching an update package, checking it and handing it to the script that installs it.
#pragma once

#include "app/shell/update/apply_script.h"

#include <QCoroTask>

#include <functional>

namespace kavolin {

struct UpdateProgress {
    double fraction = 0; ///< 0 or less while nothing can be said.
    QString step = "กำลังเริ่มต้น...";
};

struct PackageRequest {
    QString packageUrl;
    QString token;
    QString expectedSha256; ///< When empty, the reply's own header must give one.
    QString serverUrl;      ///< Only this server's origin is given the token.
};

using ReportProgress = std::function<void(const UpdateProgress &)>;

/// Returns once the script has been started, which then waits for the program to end. A package whose digest is
/// unknown or wrong is never applied. Throws Error, and leaves no package behind.
QCoro::Task<> downloadAndApplyUpdate(PackageRequest request, UpdateRun run, ReportProgress report);

} // namespace kavolin
