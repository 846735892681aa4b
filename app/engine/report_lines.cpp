/*
 * Sorts the lines of an engine report by their tag and reads numbers leniently. readReport gathers
 * SUMMARY pairs into a ReportValues, which turns them into text, amounts or counts when asked.
 */
#include "app/engine/report_lines.h"

#include "app/engine/engine_lines.h"
#include "common/decimal.h"

#include <algorithm>

namespace kavolin {

std::optional<double> parseDecimal(const QString &field)
{
    return common::parseNumber(field.toStdString());
}

qint64 wholeOrZero(const QString &field)
{
    constexpr qint64 largest = 1'000'000'000'000'000'000;
    // Text that is no whole number, such as "12.5", gives 0. At this bound nine values still add
    // up within a qint64.
    return std::clamp(field.toLongLong(), -largest, largest);
}

void ReportValues::add(const QString &pair)
{
    // Only the first equals sign splits, so "NOTE=a=b" gives "a=b"; a pair without a key is
    // dropped.
    if (const qsizetype equals = pair.indexOf('='); equals > 0)
        m_values.insert(pair.left(equals).toUpper(), pair.mid(equals + 1).trimmed());
}

ReportValues readReport(const QString &text, const QList<FindingList> &lists,
                        const std::function<void(const QString &, const QStringList &)> &other)
{
    ReportValues summary;
    forEachRecord(text, [&](const QStringList &fields) {
        const QString tag = fields[0].toUpper();
        const auto list = std::ranges::find(lists, tag, &FindingList::tag);
        if (tag == "SUMMARY") {
            for (const QString &pair : fields.mid(1))
                summary.add(pair);
        } else if (list == lists.end()) {
            // The size includes the tag, hence the strict comparison. A listed line that is too
            // short is dropped and never reaches the other reader.
            other(tag, fields);
        } else if (fields.size() > list->fieldCount) {
            list->rows->append(fields.mid(1, list->fieldCount));
        }
    });
    return summary;
}

} // namespace kavolin
