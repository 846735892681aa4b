// Adding to and changing the master tables.
#pragma once

#include "engine/books/company.h"

#include <map>

namespace books {

/// Texts by upper-case field name. One that is empty or missing changes nothing, and neither does one for a field
/// that is not the user's to set, such as a balance.
using MasterValues = std::map<std::string, std::string, std::less<>>;

/// `target` is ARMAS, APMAS, STMAS, STMAS_PRICE or GLACC. Gives the code as it is stored.
std::string upsertMaster(Company &company, std::string_view target, std::string_view code, const MasterValues &values);

} // namespace books
