// Bills for the validation tests: the first row of each module's template, and changes to it.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace bills {

using nlohmann::json;

/// By module key.
const std::map<std::string, json> &templates();

/// The module's template with these values in place of its own. "line" changes its first line, and every entry of
/// "lines" is a line made from that one.
json changed(const std::string &module, const std::string &changes);

/// The answer, for a VAT book of flag 1 and the usual field widths unless `options` says otherwise.
json validate(const std::string &module, const std::vector<json> &bills, const std::string &options = "{}");

} // namespace bills
