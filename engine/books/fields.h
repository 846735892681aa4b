// Money, quantities and codes in the fields of a row.
// All data in the engine is TIS-620, as in the tables and the job files; only messages and paths are UTF-8.
#pragma once

#include "common/decimal.h"
#include "common/tis620.h"
#include "engine/xbase/table.h"

#include <string>

namespace books {

using common::Date;
using common::Satang;
using xbase::FieldRef;
using xbase::Record;
using xbase::Row;
using xbase::Table;

/// A Thai literal of the source code as data.
inline std::string thai(std::string_view utf8)
{
    return common::utf8ToTis620(utf8);
}

/// Only ASCII letters change.
std::string upperCased(std::string_view text);

/// True when `word` is one of the blank-separated `words`.
bool isOneOf(std::string_view word, std::string_view words);

/// The texts that are not empty, with a blank between them.
std::string joined(std::initializer_list<std::string_view> texts);

inline Satang amountOf(const Row &row, FieldRef field)
{
    return common::toSatang(row.number(field));
}

inline std::string amountText(const Row &row, FieldRef field)
{
    return common::formatSatang(amountOf(row, field));
}

inline void setAmount(Record &record, FieldRef field, Satang amount)
{
    record.setNumber(field, common::toBaht(amount));
}

inline void addAmount(Record &record, FieldRef field, Satang change)
{
    setAmount(record, field, amountOf(record, field) + change);
}

/// DISCAMT, and DISC as a user would have typed it.
void setDiscount(Record &record, Satang discount);

/// To the four decimals that quantities and unit prices have.
double roundedQuantity(double quantity);

inline std::string quantityText(double quantity)
{
    return common::formatFixed(roundedQuantity(quantity) + 0.0, 4);
}

inline void addQuantity(Record &record, FieldRef field, double change)
{
    record.setNumber(field, roundedQuantity(record.number(field) + change));
}

inline bool isCancelled(const Row &document)
{
    return document.text("DOCSTAT") == "C";
}

/// The row whose field holds the code as it is written or, failing that, in upper case. None for an empty code.
std::optional<Record> findByCode(const Table &table, const char *field, std::string_view code);

/// Appends a new record, or stores one that was read.
void save(Table &table, const Record &record);

} // namespace books
