#include "engine/jobs/modes.h"

#include "engine/books/refusal.h"
#include "engine/jobs/batch.h"
#include "engine/jobs/exports.h"

#include <map>

namespace jobs {

Mode modeOf(const Job &job)
{
    // clang-format off
    static const std::map<std::string, Mode> modes = {
        {"BATCH", runBatch},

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
    if (found == modes.end())
        throw books::Refusal("UNKNOWN_MODE", "ไม่รู้จักคำสั่ง \"{}\"", {job["MODE"].view()});
    return found->second;
}

} // namespace jobs
