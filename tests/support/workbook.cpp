/*
 * Runs a Python script on a workbook and turns its output into sheets. The first field of a record
 * tells its kind, and rows, styles and widths go to the sheet named last, so a sheet's own record
 * must come before them.
 */
#include "tests/support/workbook.h"

#include "tests/support/files.h"

#include <sstream>

namespace support {
namespace {

/// The pieces of a text, each of which ends with the terminator.
std::vector<std::string> split(const std::string &text, char terminator)
{
    // Empty pieces between terminators are kept, so an empty cell holds its place: with a comma,
    // "a,,b," gives "a", "" and "b".
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    for (std::string piece; std::getline(stream, piece, terminator);)
        pieces.push_back(piece);
    return pieces;
}

} // namespace

std::vector<Sheet> readWorkbook(const std::filesystem::path &file)
{
    const std::string script = sourceFile("tests/support/read_workbook.py").string();
    std::vector<Sheet> sheets;
    for (const std::string &record : split(outputOf({"/usr/bin/python3", script, file.string()}), '\x1e')) {
        const Row fields = split(record, '\x1f');
        if (fields[0] == "sheet")
            sheets.push_back({fields[1]});
        else if (fields[0] == "row")
            sheets.back().rows.emplace_back(fields.begin() + 1, fields.end());
        else if (fields[0] == "style")
            sheets.back().styles[fields[1]] = fields[2];
        else
            sheets.back().columnWidths.push_back(std::stod(fields[1]));
    }
    return sheets;
}

} // namespace support
