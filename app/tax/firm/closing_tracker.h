// The month's closing of every client company, as a workbook.
#pragma once

#include "app/tax/firm/company_row.h"

namespace kavolin {

/// A company that has no figures is written with zeros.
void writeTrackerWorkbook(const QList<CompanyRow> &rows, const QString &periodLabel, const QString &path);

} // namespace kavolin
