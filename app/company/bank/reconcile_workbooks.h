// The workbooks of a reconciliation: its report, and the two import files that post what Express lacks.
#pragma once

#include "app/company/bank/matching.h"

namespace kavolin {

void writeReconcileWorkbook(const ReconcileResult &result, const QString &path);

/// One other-income document for each deposit among the lines. Gives their number.
int writeOtherIncomeWorkbook(const QList<StatementLine> &lines, const QString &accountCode, const QString &path);

/// One other-expense document for each withdrawal among the lines. Gives their number.
int writeOtherExpenseWorkbook(const QList<StatementLine> &lines, const QString &accountCode, const QString &path);

} // namespace kavolin
