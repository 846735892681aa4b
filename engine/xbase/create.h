// Makes a new, empty table with its index tags.
#pragma once

#include "engine/xbase/file.h"

#include <string>
#include <vector>

namespace xbase {

struct FieldSpec {
    std::string name;
    char type = 'C';
    int width = 0;
    int decimals = 0;
};

struct TagSpec {
    /// At most ten characters.
    std::string name;
    /// Expressions are in the table's code page.
    std::string key;
    std::string filter;
    bool unique = false;
};

enum class Dialect { VisualFoxPro, FoxPro2 };

struct TableSpec {
    std::string name;
    std::vector<FieldSpec> fields;
    std::vector<TagSpec> tags;
    Dialect dialect = Dialect::VisualFoxPro;
};

/// Writes NAME.DBF, marked as Thai, and NAME.CDX if there are tags. It never replaces a file. A Database sees only
/// the tables that were there when it was opened.
void createTable(const std::filesystem::path &folder, const TableSpec &spec);

} // namespace xbase
