// What every export is made with: a choice of rows, and a table of named columns to pour them into.
#pragma once

#include "engine/books/company.h"

#include <functional>

namespace books {

/// What is asked for. Whatever is left empty restricts nothing.
struct ExportFilter {
    std::optional<Date> from;
    std::optional<Date> to;
    std::string prefix;
    std::string bankAccount;
    std::string target;

    /// A blank date lies in no range, but passes when there is none.
    bool covers(std::optional<Date> day) const;
};

/// Takes the column names, then each record.
using ExportSink = std::function<void(const std::vector<std::string> &)>;

/// Holds one record at a time, whose values stay until they are replaced.
class ExportTable {
public:
    /// `columns` are blank-separated.
    ExportTable(std::string_view columns, const ExportSink &sink);

    /// Begins anew with the row's fields of the columns' names; the other columns are empty.
    void beginWith(const Row &row);
    /// Does nothing for a column that this table lacks.
    void set(std::string_view column, std::string_view value);
    void write() const { m_sink(m_values); }

private:
    const ExportSink &m_sink;
    std::vector<std::string> m_columns;
    std::vector<std::string> m_values;
};

/// With up to four decimals, of which at least `minDecimals` are kept.
std::string decimalText(double value, int minDecimals);

/// The key by which a row is sorted, or none to leave the row out.
using SortKey = std::optional<std::string>;

void forEachSorted(const Table &table, const std::function<SortKey(const Row &)> &keyOf,
                   const std::function<void(const Row &)> &visit);

} // namespace books
