// The workbook of a company's starting data: its chart, banks, customers, suppliers and products, a sheet each.
#pragma once

#include "app/engine/setup.h"

namespace kavolin {

// These rows are only counted; the import of master data writes them.
struct SetupPartyRow {};
struct SetupProductRow {};

struct SetupWorkbook {
    QList<SetupGlAccount> glAccounts;
    QList<SetupBankAccount> bankAccounts;
    QList<SetupPartyRow> customers;
    QList<SetupPartyRow> suppliers;
    QList<SetupProductRow> products;
    QList<int> glAccountRows; ///< The row of its sheet that each account came from, from 1 as Excel counts.
    QList<int> bankAccountRows;
};

void writeSetupTemplate(const QString &path);

/// A sheet that is missing has no rows.
SetupWorkbook readSetupWorkbook(const QString &path);

/// The refusal with the sheet and the row of the workbook, and with the workbook's headings for the table's fields.
QString explainRefusal(const SetupWorkbook &workbook, const SetupRowRefusal &refusal);

/// The sheet of the chart or of the banks.
QString setupSheetName(SetupRowRefusal::List list);
/// The heading of the column that fills a field of the sheet's table.
QString setupHeading(SetupRowRefusal::List list, const QString &field);

} // namespace kavolin
