/*
 * Sums up a finished job as a usage event, taking mode and folder from the lines that were sent
 * and the outcome from the engine's result.
 */
#include "app/engine/job_usage.h"

#include <QRegularExpression>

#include <algorithm>

namespace kavolin {

namespace {

// Searches from the end, so the last of several lines with the key wins. The key must include its
// '|', or longer keys that begin alike would match too.
QString lastValue(const QStringList &lines, QStringView key, const QString &fallback = {})
{
    const auto found =
        std::find_if(lines.rbegin(), lines.rend(), [&](const QString &line) { return line.startsWith(key); });
    return found == lines.rend() ? fallback : found->mid(key.size()).trimmed();
}

QString actionOf(const QString &mode)
{
    // The first word found in the mode decides: GL_COMMIT gives "import", GL_REVERT "revert".
    static constexpr std::pair<const char *, const char *> actions[] = {
        {"EXPORT", "export"}, {"REVERT", "revert"}, {"COMMIT", "import"}, {"UPSERT", "import"}};
    for (const auto &[word, action] : actions) {
        if (mode.contains(word))
            return action;
    }
    return mode == "SCAN" ? "scan" : "audit";
}

/// Only a code leaves the machine: a message could name a customer.
QString errorCodeOf(const EngineResult &result)
{
    static const QRegularExpression code("^[A-Z0-9_]{3,40}$");
    if (result.ok || !result.text.contains('|'))
        return {};
    // The code is the second field. "ERR|VFP_ERR 12 text" gives "VFP_ERR_12"; other text that does
    // not fit the pattern becomes ENGINE_ERR.
    const QString field = result.text.section('|', 1, 1).trimmed();
    if (field.startsWith("VFP_ERR "))
        return field.section(' ', 0, 1).replace(' ', '_');
    return field.contains(code) ? field : "ENGINE_ERR";
}

} // namespace

UsageEvent usageOfJob(const QStringList &lines, const EngineResult &result, qint64 durationMs)
{
    bool hasRows = false;
    // A reported count of 0 is kept; the LINE rows are counted only when ROWS is absent or no
    // number.
    const qint64 rows = result.values.value("ROWS").toLongLong(&hasRows);
    const QString mode = lastValue(lines, u"MODE|", "UNKNOWN");
    return {
        .module = mode,
        .action = actionOf(mode),
        .rowCount = hasRows
                        ? rows
                        : std::ranges::count_if(lines, [](const QString &line) { return line.startsWith(u"LINE|"); }),
        .durationMs = durationMs,
        .ok = result.ok,
        .errorCode = errorCodeOf(result),
        .isNetworkPath = lastValue(lines, u"DATADIR|").startsWith("\\\\"),
    };
}

} // namespace kavolin
