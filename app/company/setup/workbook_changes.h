// What the rows of a set-up workbook would add to a company's chart and banks, or change in them.
#pragma once

#include "app/company/setup/setup_fields.h"
#include "app/company/setup/setup_workbook.h"

namespace kavolin {

/// Each field that the engine would write differently from what `current` holds, as it writes the rows: one after the
/// other, a row of a code that is new listed with its code, and an empty cell leaving its field alone.
QList<SetupChange> workbookChanges(const SetupReadResult &current, const SetupWorkbook &workbook);

} // namespace kavolin
