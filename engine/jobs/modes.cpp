/*
 * Maps the MODE of a job to the function that carries it out. The function is returned, not
 * called. Each entry is stored in the Mode variant under the alternative that its signature
 * matches, so whoever runs the job learns from the type alone whether to hand over an open
 * company, an Output or just the file system. A function that fits none of the four shapes does
 * not compile here. Commits, reverts and exports mostly share templates, whose arguments pick the
 * kind of document or the function of books to use.
 */
#include "engine/jobs/modes.h"

#include "engine/books/refusal.h"
#include "engine/books/taxes.h"
#include "engine/jobs/batch.h"
#include "engine/jobs/commits.h"
#include "engine/jobs/exports.h"
#include "engine/jobs/preflight.h"
#include "engine/jobs/reports.h"
#include "engine/jobs/scan.h"
#include "engine/jobs/setup.h"

#include <map>

namespace jobs {

// The table is built on the first call and kept from then on. Keys must be in upper case, because
// job.mode() gives upper case and the search is exact. Of a key entered twice only one entry would
// survive, without an error. A new commit mode that numbers documents also needs an entry in
// numberingOf of preflight.cpp; without it PREFLIGHT passes over its DOC and BOOK questions
// without a finding.
Mode modeOf(const Job &job)
{
    // clang-format off
    static const std::map<std::string, Mode> modes = {
        {"BATCH", runBatch},
        {"SCAN", scan},
        {"PREFLIGHT", preflight},

        {"SALES_COMMIT", commitOf<books::BillKind::Sale>},
        {"SALES_REVERT", revertWith<books::cancelBill, books::BillKind::Sale>},
        {"PURCHASE_COMMIT", commitOf<books::BillKind::Purchase>},
        {"PURCHASE_REVERT", revertWith<books::cancelBill, books::BillKind::Purchase>},
        {"CN_COMMIT", commitOf<books::BillKind::CreditNote>},
        {"CN_REVERT", revertWith<books::cancelBill, books::BillKind::CreditNote>},
        {"RECEIPT_COMMIT", commitOf<books::SettlementKind::Receipt>},
        {"PAYMENT_COMMIT", commitOf<books::SettlementKind::Payment>},
        {"OE_COMMIT", commitOf<books::CashKind::OtherExpense>},
        {"OE_REVERT", revertWith<books::cancelCashDocument, books::CashKind::OtherExpense>},
        {"OI_COMMIT", commitOf<books::CashKind::OtherIncome>},
        {"OI_REVERT", revertWith<books::cancelCashDocument, books::CashKind::OtherIncome>},
        {"AE_COMMIT", commitOf<books::CashKind::DepositPaid>},
        {"AE_REVERT", revertWith<books::cancelCashDocument, books::CashKind::DepositPaid>},
        {"AI_COMMIT", commitOf<books::CashKind::DepositReceived>},
        {"AI_REVERT", revertWith<books::cancelCashDocument, books::CashKind::DepositReceived>},
        {"PO_COMMIT", commitOf<books::OrderKind::PurchaseOrder>},
        {"PO_REVERT", revertWith<books::cancelOrder, books::OrderKind::PurchaseOrder>},
        {"SO_COMMIT", commitOf<books::OrderKind::SalesOrder>},
        {"SO_REVERT", revertWith<books::cancelOrder, books::OrderKind::SalesOrder>},
        {"QT_COMMIT", commitOf<books::OrderKind::Quotation>},
        {"QT_REVERT", revertWith<books::cancelOrder, books::OrderKind::Quotation>},
        {"GL_COMMIT", commitJournal},
        {"GL_REVERT", revertWith<books::cancelJournal>},
        {"STOCK_ADJ_COMMIT", commitAdjustment},
        {"STOCK_ADJ_REVERT", revertWith<books::cancelAdjustment>},
        {"WHT_COMMIT", commitWithholdingRecord},
        {"WHT_REVERT", revertWith<books::cancelWithholdingRecord>},
        {"VAT_COMMIT", commitVatRecord},
        {"VAT_REVERT", revertWith<books::cancelVatRecord>},
        {"MASTER_UPSERT", upsertMaster},

        {"SETUP_READ", readSetup},
        {"SETUP_APPLY", applySetup},
        {"SETUP_GLACC_UPSERT", upsertGlAccount},
        {"SETUP_BKMAS_UPSERT", upsertBankAccount},

        {"HEALTH_CHECK", healthCheck},
        {"TAX_AUDIT_RADAR", taxAuditRadar},
        {"FIRM_SUMMARY", firmSummary},
        {"CPA_PACK", auditorPack},

        {"COMPANY_INFO", companyInfo},
        {"EXPORT_SALES", exporting<books::exportSales>},
        {"EXPORT_PURCHASE", exporting<books::exportPurchases>},
        {"EXPORT_CN", exporting<books::exportCreditNotes>},
        {"EXPORT_PO", exporting<books::exportPurchaseOrders>},
        {"EXPORT_SO", exporting<books::exportSalesOrders>},
        {"EXPORT_QT", exporting<books::exportQuotations>},
        {"EXPORT_STOCK_ADJ", exporting<books::exportStockAdjustments>},
        {"EXPORT_RECEIPT", exporting<books::exportReceipts>},
        {"EXPORT_PAYMENT", exporting<books::exportPayments>},
        {"EXPORT_OE", exporting<books::exportOtherExpenses>},
        {"EXPORT_OI", exporting<books::exportOtherIncome>},
        {"EXPORT_AE", exporting<books::exportDepositsPaid>},
        {"EXPORT_AI", exporting<books::exportDepositsReceived>},
        {"EXPORT_GL", exporting<books::exportJournal>},
        {"EXPORT_MASTER", exporting<books::exportMaster>},
        {"EXPORT_VAT", exporting<books::exportVat>},
        {"EXPORT_WHT", exporting<books::exportWithholding>},
        {"EXPORT_BKTRN", exporting<books::exportBankMovements>},
    };
    // clang-format on

    const auto found = modes.find(job.mode());
    // The message quotes MODE as the job wrote it, not in upper case, so that the user finds the
    // same word again. The code UNKNOWN_MODE reaches the app through failure() in reply.cpp.
    if (found == modes.end())
        throw books::Refusal("UNKNOWN_MODE", "ไม่รู้จักคำสั่ง \"{}\"", {job["MODE"].view()});
    // A copy of the variant, which holds no more than a function pointer. For HEALTH_CHECK it
    // holds a Report, as healthCheck takes an Output; for PREFLIGHT a Session, as preflight takes
    // the file system and opens the company itself.
    return found->second;
}

} // namespace jobs
