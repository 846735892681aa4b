// A workbook as openpyxl sees it: what we wrote, checked by code that we did not write.
// A test that uses it starts with SKIP_WITHOUT_LINUX_TOOLS().
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace support {

/// A text cell gives its text, a number cell "#" and its number ("#3", "#1070.5"), a formula "formula:" and the
/// formula. Empty cells at the end of a row are left out.
using Row = std::vector<std::string>;

struct Sheet {
    std::string name;
    std::vector<Row> rows;
    std::map<std::string, std::string> styles; ///< Of the styled cells: "A1" gives "bold FFFFFF on 991B1B".
    std::vector<double> columnWidths;
};

std::vector<Sheet> readWorkbook(const std::filesystem::path &file);

} // namespace support
