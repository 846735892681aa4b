#include "common/commit_writes.h"

#include <algorithm>
#include <array>

namespace common {

namespace {

struct Writes {
    std::string_view mode;
    std::string_view target;
    /// Whatever the job says.
    std::string_view tables;
    /// Only with POSTGL Y. Without, the job still reads GLJNL for the numbers that vouchers have taken.
    std::string_view withVoucher = "";
    /// Only unless CUTBAL is N. With N, the job still reads the products.
    std::string_view withStock = "";
};

constexpr std::string_view ledger = "GLJNL GLJNLIT GLBAL";
constexpr std::string_view stock = "STLOC STMAS";

// A cancellation takes back whatever the document holds, wherever Express or we put it.
constexpr std::string_view cancelOfSale =
    "ARTRN ARMAS ARBAL STCRD STLOC STMAS ISVAT ISTAX BKTRN ARRCPCQ GLJNL GLJNLIT GLBAL";
constexpr std::string_view cancelOfPurchase =
    "APTRN APMAS APBAL STCRD STLOC STMAS ISVAT ISTAX BKTRN APRCPCQ GLJNL GLJNLIT GLBAL";

// clang-format off
constexpr Writes writes[] = {
    {"SALES_COMMIT", "", "ISRUN ARTRN ARMAS ARBAL STCRD ISVAT ARTRNRM", ledger, stock},
    {"SALES_REVERT", "", cancelOfSale},
    {"PURCHASE_COMMIT", "", "ISRUN APTRN APMAS APBAL STCRD ISVAT ARTRNRM", ledger, stock},
    {"PURCHASE_REVERT", "", cancelOfPurchase},
    {"CN_COMMIT", "", "ISRUN ARTRN ARMAS ARBAL STCRD ISVAT ARTRNRM", ledger, stock},
    {"CN_REVERT", "", cancelOfSale},
    {"RECEIPT_COMMIT", "", "ISRUN ARTRN ARRCPIT ARMAS ARBAL", ledger},
    {"PAYMENT_COMMIT", "", "ISRUN APTRN APRCPIT APMAS APBAL", ledger},
    // Paid on the spot, so that they leave the party's balance alone, and their lines move no stock.
    {"OE_COMMIT", "", "ISRUN APTRN STCRD ISVAT ISTAX BKTRN APRCPCQ ARTRNRM", ledger},
    {"OE_REVERT", "", cancelOfPurchase},
    {"OI_COMMIT", "", "ISRUN ARTRN STCRD ISVAT ISTAX BKTRN ARRCPCQ ARTRNRM", ledger},
    {"OI_REVERT", "", cancelOfSale},
    {"AE_COMMIT", "", "ISRUN APTRN STCRD ISVAT ISTAX BKTRN APRCPCQ ARTRNRM", ledger},
    {"AE_REVERT", "", cancelOfPurchase},
    {"AI_COMMIT", "", "ISRUN ARTRN STCRD ISVAT ISTAX BKTRN ARRCPCQ ARTRNRM", ledger},
    {"AI_REVERT", "", cancelOfSale},
    // What is on order or reserved is counted whatever CUTBAL says.
    {"PO_COMMIT", "", "ISRUN POPR POPRIT STLOC STMAS"},
    {"PO_REVERT", "", "POPR POPRIT STLOC STMAS"},
    {"SO_COMMIT", "", "ISRUN OESO OESOIT STLOC STMAS"},
    {"SO_REVERT", "", "OESO OESOIT STLOC STMAS"},
    {"QT_COMMIT", "", "ISRUN OESO OESOIT"},
    {"QT_REVERT", "", "OESO OESOIT"},
    {"GL_COMMIT", "", "ISRUN GLJNL GLJNLIT GLBAL"},
    {"GL_REVERT", "", ledger},
    {"STOCK_ADJ_COMMIT", "", "ISRUN STTRN STCRD", "", stock},
    {"STOCK_ADJ_REVERT", "", "STTRN STCRD STLOC STMAS GLJNL GLJNLIT GLBAL"},
    {"WHT_COMMIT", "", "ISTAX"},
    {"WHT_REVERT", "", "ISTAX"},
    {"VAT_COMMIT", "", "ISVAT"},
    {"VAT_REVERT", "", "ISVAT"},
    // A new party gets its row of balances, and a product that holds stock its warehouse.
    {"MASTER_UPSERT", "ARMAS", "ARMAS ARBAL"},
    {"MASTER_UPSERT", "APMAS", "APMAS APBAL"},
    {"MASTER_UPSERT", "STMAS", "STMAS STLOC"},
    {"MASTER_UPSERT", "STMAS_PRICE", "STMAS"},
    {"MASTER_UPSERT", "GLACC", "GLACC"},
    {"SETUP_APPLY", "", "ISINFO ISPRD"},
    {"SETUP_GLACC_UPSERT", "", "GLACC"},
    {"SETUP_BKMAS_UPSERT", "", "BKMAS"},
};
// clang-format on

/// As the commit reads a register's name: in any case.
bool isRegister(std::string_view written, std::string_view name)
{
    const auto capital = [](char letter) { return letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter; };
    return std::ranges::equal(written, name, [&](char one, char other) { return capital(one) == other; });
}

} // namespace

std::vector<std::string> tablesWrittenBy(const JobWrites &job)
{
    const auto found = std::ranges::find_if(writes, [&](const Writes &each) {
        return each.mode == job.mode && (each.target.empty() || isRegister(job.target, each.target));
    });
    if (found == std::end(writes))
        return {};
    std::vector<std::string> names;
    const auto add = [&](std::string_view tables) {
        while (!tables.empty()) {
            const std::size_t end = std::min(tables.find(' '), tables.size());
            if (std::string name(tables.substr(0, end)); std::ranges::find(names, name) == names.end())
                names.push_back(std::move(name));
            tables.remove_prefix(std::min(end + 1, tables.size()));
        }
    };
    add(found->tables);
    if (job.postsVoucher)
        add(found->withVoucher);
    if (job.movesStock)
        add(found->withStock);
    return names;
}

} // namespace common
