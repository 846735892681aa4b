// The health check and the radar as workbooks: a summary, then a sheet for each category with all of its rows.
#pragma once

#include <QString>

namespace kavolin {

struct HealthCheckResult;
struct RadarResult;

void writeWorkbook(const HealthCheckResult &result, const QString &path);
void writeWorkbook(const RadarResult &result, const QString &path);

} // namespace kavolin
