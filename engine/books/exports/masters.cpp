// The master registers, each exported whole and in the order of its codes.
#include "engine/books/exports/exports.h"
#include "engine/books/refusal.h"

#include <algorithm>

namespace books {

namespace {

struct Master {
    std::string_view target;
    const char *table;
    const char *codeField;
    const char *columns;
};

// The target name, not the table, identifies an entry: STMAS and STMAS_PRICE read the same table
// and differ only in their columns.
constexpr Master masters[] = {
    {"ARMAS", "ARMAS", "CUSCOD", "cuscod prenam cusnam addr01 addr02 addr03 zipcod telnum taxid paytrm slmcod crline"},
    {"APMAS", "APMAS", "SUPCOD", "supcod prenam supnam addr01 addr02 addr03 zipcod telnum taxid paytrm crline"},
    {"STMAS", "STMAS", "STKCOD", "stkcod stkdes stkdes2 stkgrp stktyp qucod sellpr1 sellpr2 loccod"},
    {"STMAS_PRICE", "STMAS", "STKCOD", "stkcod stkdes sellpr1 sellpr2 sellpr3 sellpr4 sellpr5"},
    {"GLACC", "GLACC", "ACCNUM", "accnum accnam accnam2 level parent group acctyp usedep usejob nature status"},
};

} // namespace

void exportMaster(Company &company, const ExportFilter &filter, const ExportSink &sink)
{
    // The asked name is put in upper case first, so "armas" finds ARMAS. The names in the list
    // must therefore stay in upper case.
    const auto master = std::ranges::find(masters, upperCased(filter.target), &Master::target);
    if (master == std::end(masters))
        throw Refusal("UNKNOWN_TARGET", "ไม่รู้จักทะเบียน \"{}\"", {filter.target});

    ExportTable table(master->columns, sink);
    // Each row gets a key, whatever the period in the filter, because a register has no date to be
    // tested.
    const auto codeOf = [&](const Row &row) { return SortKey(row.text(master->codeField)); };
    forEachSorted(company.table(master->table), codeOf, [&](const Row &row) {
        table.beginWith(row);
        // A product's warehouse stands in STLOC, not in STMAS. The first location found for the
        // product fills the column; without one, loccod keeps what beginWith gave it. STMAS_PRICE
        // has no such column and skips the search.
        if (master->target == "STMAS") {
            if (const auto warehouse = company.table("STLOC").find({{"STKCOD", row.text("STKCOD")}}))
                table.set("loccod", warehouse->text("LOCCOD"));
        }
        table.write();
    });
}

} // namespace books
