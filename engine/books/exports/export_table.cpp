/*
 * Chooses and sorts table rows and turns them into records of text for a sink. Building an
 * ExportTable sends the column names at once; after that, beginWith and set change the one held
 * record, and write sends it as it stands. forEachSorted supplies the rows in key order.
 */
#include "engine/books/exports/export_table.h"

#include <algorithm>
#include <sstream>

namespace books {

namespace {

constexpr int maxDecimals = 4;

} // namespace

bool ExportFilter::covers(std::optional<Date> day) const
{
    return (!from || (day && *day >= *from)) && (!to || (day && *day <= *to));
}

// The sink is kept by reference and must outlive the table.
ExportTable::ExportTable(std::string_view columns, const ExportSink &sink) : m_sink(sink)
{
    std::istringstream names{std::string(columns)};
    for (std::string name; names >> name;)
        m_columns.push_back(name);
    m_values.resize(m_columns.size());
    m_sink(m_columns);
}

void ExportTable::beginWith(const Row &row)
{
    for (std::size_t column = 0; column < m_columns.size(); ++column) {
        const xbase::Field field = row.layout().field(m_columns[column]);
        // In FoxPro tables B is a double and Y a currency, so both count as amounts whatever
        // decimals they declare.
        const bool isAmount = field.type == 'B' || field.type == 'Y' || field.decimals > 0;
        if (isAmount)
            m_values[column] = decimalText(row.number(field), 2);
        else if (field.type == 'N' || field.type == 'I')
            m_values[column] = decimalText(row.number(field), 0);
        else
            m_values[column] = row.text(field);
    }
}

void ExportTable::set(std::string_view column, std::string_view value)
{
    if (const auto found = std::ranges::find(m_columns, column); found != m_columns.end())
        m_values[found - m_columns.begin()] = value;
}

std::string decimalText(double value, int minDecimals)
{
    std::string text = common::formatFixed(roundedQuantity(value), maxDecimals);
    // With a minimum of two, 12.5 goes from 12.5000 to 12.50, while 12.3456 keeps all four.
    for (int decimals = maxDecimals; decimals > minDecimals && text.back() == '0'; --decimals)
        text.pop_back();
    // With a minimum of zero, 3.0000 has shrunk to "3." by now.
    if (text.back() == '.')
        text.pop_back();
    return text;
}

void forEachSorted(const Table &table, const std::function<SortKey(const Row &)> &keyOf,
                   const std::function<void(const Row &)> &visit)
{
    std::vector<std::pair<std::string, xbase::RecordNumber>> chosen;
    for (const Row row : table.rows()) {
        if (SortKey key = keyOf(row))
            chosen.emplace_back(std::move(*key), row.recordNumber());
    }
    // Equal keys fall back on the record number, which keeps the order repeatable. Only keys and
    // numbers are collected; each row is read again when its turn comes.
    std::ranges::sort(chosen);
    for (const auto &[key, number] : chosen)
        visit(table.read(number));
}

} // namespace books
