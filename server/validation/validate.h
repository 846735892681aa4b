// Bills in, jobs out: the request behind both the check and the commit of an import. It knows no HTTP and keeps no
// state, so the same request always gets the same answer.
#pragma once

#include <string>
#include <string_view>

namespace server {

/// The body is a JSON object that always holds `errors`, `prepared_bills` and `jobs`.
struct Answer {
    int status = 200;
    std::string body;
};

/// `request` is the JSON text with `options` and `bills`. Faults of bills come with status 200, and leave no jobs.
Answer validateBills(std::string_view moduleKey, std::string_view request);

/// A request that was not looked into. The message is also its one error, so no client can take it for a success.
Answer refusedValidation(int status, std::string_view code, std::string_view message);

} // namespace server
