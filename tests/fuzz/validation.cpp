// The input is a module key, a line break and a request. Whatever it holds, the answer is JSON with its three lists,
// errors leave no jobs, no value can break a job line, and the lines add up to their header.
#include "common/decimal.h"
#include "server/validation/validate.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace {

using nlohmann::json;

void require(bool holds)
{
    if (!holds)
        std::abort();
}

void checkValues(const json &values)
{
    for (const json &value : values) {
        require(value.is_number() ? std::abs(value.get<double>()) < 1e11
                                  : value.get<std::string>().find_first_of("|\r\n") == std::string::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char *data, std::size_t size)
{
    const std::string_view input(data, size);
    const auto keyEnd = input.find('\n');
    const json answer = json::parse(server::validateBills(input.substr(0, keyEnd), input.substr(keyEnd + 1)).body);
    require(answer.at("jobs").size() == (answer.at("errors").empty() ? answer.at("prepared_bills").size() : 0));

    for (const json &bill : answer.at("prepared_bills")) {
        checkValues(bill.at("header"));
        common::Satang unshared = common::toSatang(bill.at("header").value("netval", 0.0));
        for (const json &line : bill.at("lines")) {
            checkValues(line);
            unshared -= common::toSatang(line.value("netval", 0.0));
        }
        require(unshared == 0);
    }
    return 0;
}
