/*
 * Small helpers that other units use to compare codes, to fill money and quantity fields, and to
 * find and store rows. The texts are handled byte by byte in TIS-620, and lookups by code try the
 * written form before the upper-case one.
 */
#include "engine/books/fields.h"

#include <algorithm>
#include <cmath>

namespace books {

std::string upperCased(std::string_view text)
{
    std::string upper(text);
    // Thai letters in TIS-620 lie above the ASCII range, so the test for a to z leaves them alone.
    for (char &letter : upper) {
        if (letter >= 'a' && letter <= 'z')
            letter -= 'a' - 'A';
    }
    return upper;
}

bool isOneOf(std::string_view word, std::string_view words)
{
    while (!words.empty()) {
        // The last word has no blank after it; find then returns npos, and the min turns that into
        // the rest of the text.
        const auto end = std::min(words.find(' '), words.size());
        if (words.substr(0, end) == word)
            return true;
        words.remove_prefix(std::min(end + 1, words.size()));
    }
    return false;
}

std::string joined(std::initializer_list<std::string_view> texts)
{
    std::string all;
    for (const std::string_view text : texts) {
        if (!text.empty())
            all.append(all.empty() ? "" : " ").append(text);
    }
    return all;
}

void setDiscount(Record &record, Satang discount)
{
    setAmount(record, "DISCAMT", discount);
    // A zero discount leaves DISC as it is in the record.
    if (discount != 0)
        record.setTextRightAligned("DISC", common::formatSatang(discount));
}

// For example, 1.23456 becomes 1.2346, and -0.00001 becomes 0 and not -0.
double roundedQuantity(double quantity)
{
    // Adding zero turns a negative zero into a plain one.
    return std::round(quantity * 10'000) / 10'000 + 0.0;
}

std::optional<Record> findByCode(const Table &table, const char *field, std::string_view code)
{
    if (code.empty())
        return std::nullopt;
    if (auto row = table.find({{field, code}}))
        return row;
    const std::string upper = upperCased(code);
    // When the code is already in upper case, a second search would only repeat the first.
    return upper == code ? std::nullopt : table.find({{field, upper}});
}

void save(Table &table, const Record &record)
{
    // Record number 0 marks a record that is not in the table yet, such as one made by blank().
    if (record.recordNumber() == 0)
        table.append(record);
    else
        table.update(record);
}

} // namespace books
