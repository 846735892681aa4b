// The exports. That of a module begins with the columns of its import template, and can be imported again; so it
// leaves cancelled documents out. docs/exports.md lists the columns that follow.
#pragma once

#include "engine/books/exports/export_table.h"

namespace books {

using Export = void(Company &, const ExportFilter &, const ExportSink &);

Export exportSales, exportPurchases, exportCreditNotes;
Export exportPurchaseOrders, exportSalesOrders, exportQuotations;
Export exportStockAdjustments;

Export exportReceipts, exportPayments;
Export exportOtherExpenses, exportOtherIncome, exportDepositsPaid, exportDepositsReceived;
Export exportJournal;

/// The whole of the filter's target: ARMAS, APMAS, STMAS, STMAS_PRICE or GLACC.
Export exportMaster;

// The app reads these three by the position of their columns.
Export exportVat, exportWithholding, exportBankMovements;

} // namespace books
