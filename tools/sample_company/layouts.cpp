/*
 * Turns the two layout texts into table specifications. Lines are read word by word, and every
 * field, series or tag goes to the table last started, so the text has to open with a `table`
 * word.
 */
#include "tools/sample_company/layouts.h"

#include "common/tis620.h"

#include <sstream>

namespace sample {

namespace {

/// "RATE:N5.2".
xbase::FieldSpec parseField(const std::string &text)
{
    const auto colon = text.find(':');
    xbase::FieldSpec field{text.substr(0, colon), text[colon + 1]};
    const std::string size = text.substr(colon + 2);
    const auto point = size.find('.');
    field.width = field.type == 'L' ? 1 : field.type == 'B' || field.type == 'D' ? 8 : std::stoi(size);
    // In AMOUNT:B2 the digits are decimals and there is no point: npos + 1 wraps to 0, so the
    // whole size is read.
    if (field.type == 'B' || point != std::string::npos)
        field.decimals = std::stoi(size.substr(point + 1));
    return field;
}

/// "01-12*ACCNUM#:C15": the first number sets how many digits are written.
void addSeries(xbase::TableSpec &table, const std::string &text)
{
    const auto dash = text.find('-');
    for (int index = std::stoi(text), last = std::stoi(text.substr(dash + 1)); index <= last; ++index) {
        std::string digits = std::to_string(index);
        // "01-12" has its dash at 2, so 1 becomes 01. The min() keeps the unsigned difference from
        // wrapping when the number is longer, as 12 is in "1-12".
        digits.insert(0, dash - std::min(dash, digits.size()), '0');
        std::istringstream patterns(text.substr(text.find('*') + 1));
        for (std::string pattern; std::getline(patterns, pattern, ',');)
            table.fields.push_back(parseField(pattern.replace(pattern.find('#'), 1, digits)));
    }
}

void addTag(xbase::TableSpec &table, std::istream &words)
{
    xbase::TagSpec tag{table.name + std::to_string(table.tags.size() + 1), "", ".NOT.DELETED()"};
    // First takes the word "for", then the rest of the line. A tag without a filter fails the
    // read, and only .NOT.DELETED() stays.
    std::string filter;
    if (words >> tag.key >> filter >> std::ws && std::getline(words, filter))
        tag.filter += ".AND." + filter;
    table.tags.push_back(tag);
}

} // namespace

std::vector<xbase::TableSpec> tableSpecs()
{
    std::vector<xbase::TableSpec> tables;
    // The texts are joined as they stand, so the first has to end its last line itself.
    std::istringstream lines(common::utf8ToTis620(std::string(masterLayouts) + documentLayouts));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            if (word == "table")
                words >> tables.emplace_back().name;
            else if (word == "tag")
                addTag(tables.back(), words);
            else if (word.find('*') != std::string::npos)
                addSeries(tables.back(), word);
            else
                tables.back().fields.push_back(parseField(word));
        }
    }
    return tables;
}

} // namespace sample
