/*
 * Sends the bills to the server and turns its JSON answer into a Validation. validateBills waits
 * for the answer, has parseValidation read it in the background, and then lays the file's own
 * issues over the result. During the parse a callback moves the list items out one by one; what
 * remains is checked for its shape and for a message.
 */
#include "app/exchange/bills/validation.h"

#include "app/foundation/background.h"
#include "app/foundation/json.h"
#include "common/json_limits.h"

namespace kavolin {

namespace {

RefusedAnswer malformedAnswer()
{
    return RefusedAnswer("คำตอบจากเซิร์ฟเวอร์ไม่ถูกต้อง กรุณาลองใหม่อีกครั้ง");
}

ValidationIssue issueFrom(const Json &issue)
{
    return {textForm(memberOf(issue, "bill_ref")), textForm(memberOf(issue, "field")),
            textForm(memberOf(issue, "message"))};
}

// Decides both which items are taken during the parse and which members must be lists. A further
// name also needs its branch in addItem, where anything but errors and jobs lands in the prepared
// bills.
bool isList(const std::string &member)
{
    return member == "errors" || member == "prepared_bills" || member == "jobs";
}

void addItem(Validation &validation, const std::string &list, const Json &item)
{
    if (!item.is_object())
        throw malformedAnswer();
    if (list == "errors")
        validation.errors << issueFrom(item);
    else
        (list == "jobs" ? validation.jobs : validation.preparedBills) << PreparedJob::fromJson(item);
}

} // namespace

Validation parseValidation(const QByteArray &body)
{
    // Comes before the parse, so a body beyond the limits is refused before any value is built
    // from it.
    if (!common::isWithin({body.data(), static_cast<std::size_t>(body.size())}, {}))
        throw malformedAnswer();

    // Each item is taken and dropped as soon as it is read: a whole answer as one JSON value can fill a gigabyte.
    using Event = Json::parse_event_t;
    Validation validation;
    std::string member;
    const auto takeItems = [&](int depth, Event event, const Json &value) {
        if (depth == 1 && event == Event::key)
            member = value.get<std::string>();
        const bool endsItem = event == Event::object_end || event == Event::array_end || event == Event::value;
        // In {"errors": [{...}]} the key comes at depth 1 and the item ends at depth 2. The start
        // of an item must pass, since false there would skip its fields.
        if (depth != 2 || !endsItem || !isList(member))
            return true;
        addItem(validation, member, value);
        // False drops the item from its list, which stays behind in the rest as an empty array.
        return false;
    };
    // With the last argument false, broken JSON gives a discarded value instead of a parser
    // exception, and the check for an object turns it down.
    const Json rest = Json::parse(body.begin(), body.end(), takeItems, false);

    if (!rest.is_object())
        throw malformedAnswer();
    for (const auto &[name, value] : rest.items()) {
        if (isList(name) && !value.is_array() && !value.is_null())
            throw malformedAnswer();
    }
    // Words in place of any result are a refusal, whatever status they came with.
    const bool isEmpty = validation.errors.isEmpty() && validation.preparedBills.isEmpty() && validation.jobs.isEmpty();
    if (const QString message = textForm(memberOf(rest, "message")); isEmpty && !message.isEmpty())
        throw RefusedAnswer(message);
    return validation;
}

QCoro::Task<Validation> validateBills(std::shared_ptr<ApiClient> api, QString moduleKey, ImportBills bills,
                                      Json options)
{
    Validation validation =
        co_await inBackground(parseValidation, co_await api->validateBills(moduleKey, bills.json, std::move(options)));
    if (!bills.issues.isEmpty()) {
        // The file's issues stop the jobs only; the prepared bills stay as the server gave them.
        validation.errors = bills.issues + validation.errors;
        validation.jobs.clear();
    }
    co_return validation;
}

} // namespace kavolin
