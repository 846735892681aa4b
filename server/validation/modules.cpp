/*
 * Ties each module key to the function that prepares its documents and to the columns that
 * function needs. findModule gives the row, and the prepare function takes that same row as its
 * first argument. Several rows can therefore share one function, which tells them apart by the
 * row: prepareInvoice asks isPurchase(), while prepareMaster looks up its columns by key.
 */
#include "server/validation/rules.h"

#include <algorithm>

namespace server {

namespace {

// Values are matched by position, so nullptr holds the fifth place where a sixth value follows. A
// row that needs neither, such as gl_journal, simply ends sooner.
constexpr Module modules[] = {
    {"sales_invoice", "SALES_COMMIT", prepareInvoice, "docnum", "cuscod"},
    {"purchase_bill", "PURCHASE_COMMIT", prepareInvoice, "docnum", "supcod"},
    {"credit_note", "CN_COMMIT", prepareCreditNote, "docnum", "cuscod"},
    {"purchase_order", "PO_COMMIT", prepareOrder, "docnum", "supcod"},
    {"sales_order", "SO_COMMIT", prepareOrder, "docnum", "cuscod"},
    {"quotation", "QT_COMMIT", prepareOrder, "docnum", "cuscod"},
    {"stock_adjust", "STOCK_ADJ_COMMIT", prepareStockAdjustment, "docnum"},
    {"receipt", "RECEIPT_COMMIT", prepareSettlement, "docnum", "cuscod"},
    {"payment", "PAYMENT_COMMIT", prepareSettlement, "docnum", "supcod"},
    {"other_expense", "OE_COMMIT", prepareOtherMoney, "docnum", "supcod"},
    {"other_income", "OI_COMMIT", prepareOtherMoney, "docnum", "cuscod"},
    {"deposit_pay", "AE_COMMIT", prepareDeposit, "docnum", "supcod"},
    {"deposit_receive", "AI_COMMIT", prepareDeposit, "docnum", "cuscod"},
    {"gl_journal", "GL_COMMIT", prepareJournal, "voucher"},
    {"wht_tax", "WHT_COMMIT", prepareWithholding, "taxnum", nullptr, false},
    {"vat_book", "VAT_COMMIT", prepareVatRecord, "docnum", nullptr, false},
    {"master_customer", "MASTER_UPSERT", prepareMaster, "cuscod", nullptr, false},
    {"master_supplier", "MASTER_UPSERT", prepareMaster, "supcod", nullptr, false},
    {"master_product", "MASTER_UPSERT", prepareMaster, "stkcod", nullptr, false},
    {"price_list", "MASTER_UPSERT", prepareMaster, "stkcod", nullptr, false},
    {"gl_account", "MASTER_UPSERT", prepareMaster, "accnum", nullptr, false},
};

} // namespace

const Module *findModule(std::string_view key)
{
    // The result points into the constant table, so it stays valid while the program runs and
    // nobody has to free it.
    const auto *found = std::ranges::find(modules, key, &Module::key);
    return found == std::end(modules) ? nullptr : found;
}

} // namespace server
