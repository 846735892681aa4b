// The two workbooks that tell how an import went: the issues of a check, and the outcome of a commit.
#pragma once

#include "app/exchange/reports/import_report_row.h"
#include "app/foundation/validation_issue.h"

#include <QDateTime>
#include <QList>

namespace kavolin {

/// Gives the number of rows written.
qsizetype writeImportReportWorkbook(const QString &company, const QString &category, const QList<ImportReportRow> &rows,
                                    const QString &path, const QDateTime &now);

/// Gives the number of issues written.
qsizetype writeErrorWorkbook(const QList<ValidationIssue> &issues, const QString &category, const QString &path);

} // namespace kavolin
