// Checks a whole company from its rows alone, without the code that wrote them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace support {

/// One line for each fault; none when every tag equals its table, every voucher balances, no number stands twice,
/// and the ledger, stock, receivables, payables, VAT book and bank book equal their documents.
std::vector<std::string> checkCompany(const std::filesystem::path &folder);

/// Figures by name, in ten-thousandths. Those that are zero are left out.
using Balances = std::map<std::string, std::int64_t>;

/// Every balance as the tables record it.
Balances recordedBalances(const std::filesystem::path &folder);

} // namespace support
