// The code lists of ISTAB.
#pragma once

#include "engine/books/company.h"

namespace books {

struct List {
    std::string_view type;
    const char *name;
};

namespace lists {
inline constexpr List units{"20", "หน่วยนับ"};
inline constexpr List warehouses{"21", "คลังสินค้า"};
inline constexpr List productGroups{"22", "หมวดสินค้า"};
inline constexpr List departments{"50", "แผนก"};
} // namespace lists

/// The code of the entry that has this code or, failing that, this name. Empty stays empty; any other is refused.
std::string listedCode(Company &company, List list, std::string_view codeOrName);

} // namespace books
