/*
 * Builds a PreparedJob from its JSON, keeping the whole text and pulling out the reference, party
 * and amounts.
 */
#include "app/engine/prepared_job.h"

#include "app/foundation/json.h"

namespace kavolin {

namespace {

const Json &firstPresent(const Json &header, std::initializer_list<const char *> keys)
{
    // The search leaves out the last key, so if no earlier one has a value, found points to the
    // last, not past the end. The list must not be empty.
    const auto *found =
        std::find_if(keys.begin(), keys.end() - 1, [&](const char *key) { return !memberOf(header, key).is_null(); });
    return memberOf(header, *found);
}

double amountOf(const Json &value)
{
    // Text is converted too: "12.50" gives 12.5, and unreadable text gives 0.
    const double amount = value.is_number() ? value.get<double>() : textForm(value).toDouble();
    return std::isfinite(amount) ? amount : 0;
}

} // namespace

PreparedJob PreparedJob::fromJson(const Json &job)
{
    const Json &header = memberOf(job, "header");
    return {
        .json = dumpJson(job),
        .billRef = textForm(memberOf(job, "bill_ref")),
        .partyCode = textForm(firstPresent(header, {"cuscod", "supcod", "entitycode"})),
        .netAmount = amountOf(memberOf(header, "netamt")),
        .netValue = amountOf(firstPresent(header, {"netamt", "total", "amount"})),
        .vatAmount = amountOf(memberOf(header, "vatamt")),
    };
}

} // namespace kavolin
