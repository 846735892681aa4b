// The walk that all exports of documents share: by date and number, one record for each line.
#pragma once

#include "engine/books/exports/export_table.h"
#include "engine/books/side.h"

namespace books {

struct DocumentSource {
    const char *table;
    const char *numberField;
    const char *dateField;
    const char *kindField;
    std::string_view kinds; ///< The blank-separated values of `kindField` that belong to the module.
    const Side *side = nullptr;
};

DocumentSource documentsOf(const Side &side, std::string_view rectyps);

/// Calls `visit` with the table filled from the document's header, its party and its remark.
void forEachDocument(Company &company, const DocumentSource &source, const ExportFilter &filter, ExportTable &table,
                     const std::function<void(const Row &document)> &visit);

/// The document's rows in STCRD, or in another table of item lines, in the order of their line numbers.
std::vector<Record> itemLinesOf(const Row &document, const DocumentSource &source, const Table &lineTable);

/// Writes a record for each line, or one without a line for a document that has none. The document's totals stand in
/// the first record only, so that their columns can be summed.
void writeLines(ExportTable &table, const std::vector<Record> &lines, const std::function<void(const Row &)> &setLine);

} // namespace books
