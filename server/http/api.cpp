/*
 * Matches each request against a table of routes, checks session, body length and memory, and lets
 * the handler found there reply. The same pass serves two calls: admits() only decides whether the
 * body may be sent, and answer() repeats the checks and then runs the handler. Helpers and
 * handlers give up by throwing a Refusal, which handle() turns into the reply. Handlers that read
 * a body rely on the limit that route() has set on the Call.
 */
#include "server/http/api.h"

#include "server/http/client_group.h"
#include "server/validation/validate.h"

#include <nlohmann/json.hpp>

#include <malloc.h>

#include <charconv>
#include <cstdio>

namespace server {

namespace {

using nlohmann::json;

constexpr std::uint64_t maxSmallBody = 256 * kilobyte;
constexpr std::uint64_t maxUpload = 64 * megabyte;
constexpr std::uint64_t maxBills = 128 * megabyte;
/// A check's answer repeats each bill as it will be written, some three to five times the bytes of the bills.
constexpr std::uint64_t answerPerBills = 5;
// Shared by the route table and refuse(), so that refusals on this path keep the form of a
// validation answer.
constexpr std::string_view validationPath = "/api/v1/modules/*/validate-sign";

/// What stands for the pattern's *, or "" for a pattern without one. None when the path is another.
std::optional<std::string> match(std::string_view pattern, std::string_view path)
{
    const auto star = pattern.find('*');
    if (star == std::string_view::npos)
        return pattern == path ? std::optional<std::string>("") : std::nullopt;
    // The star stands for at least one character, slashes included. The length test also keeps the
    // prefix and the suffix from overlapping in a short path.
    if (path.size() < pattern.size() || !path.starts_with(pattern.substr(0, star)) ||
        !path.ends_with(pattern.substr(star + 1)))
        return std::nullopt;
    return std::string(path.substr(star, path.size() - pattern.size() + 1));
}

// Refuses a missing key and a value of another type alike, so that the callers' conversions do not
// meet a wrong type. The reference points into `body` and must not outlive it.
const json &member(const json &body, const char *key, bool (json::*hasType)() const noexcept)
{
    const auto found = body.find(key);
    if (found == body.end() || !(*found.*hasType)())
        throw refusal::badRequest;
    return *found;
}

std::string textOf(const json &body, const char *key)
{
    return member(body, key, &json::is_string);
}

std::int64_t countOf(const json &body, const char *key)
{
    const json &count = member(body, key, &json::is_number_integer);
    // The JSON library keeps a parsed non-negative integer as unsigned, so 9223372036854775808,
    // one above INT64_MAX, has to be caught before it is converted to a signed type.
    if (count.is_number_unsigned() ? count.get<std::uint64_t>() > INT64_MAX : count.get<std::int64_t>() < 0)
        throw refusal::badRequest;
    return count;
}

// Only a missing key gives the empty text; one that is there with null or a number is still
// refused.
std::string optionalTextOf(const json &body, const char *key)
{
    return body.contains(key) ? textOf(body, key) : "";
}

Sender senderOf(const json &body, std::int64_t userId)
{
    return {userId, textOf(body, "app_version"), textOf(body, "module")};
}

} // namespace

Api::Api(Store &store, std::string publicUrl, std::string scheme, TrustedProxies proxies)
    : m_accounts(store),
      m_releases(store),
      m_inbox(store),
      m_publicUrl(std::move(publicUrl)),
      m_scheme(std::move(scheme)),
      m_proxies(std::move(proxies))
{
    // Links add their own leading slash. For an empty or all-slash text the search gives npos, and
    // npos + 1 is 0, so everything is erased.
    m_publicUrl.erase(m_publicUrl.find_last_not_of('/') + 1);
}

void Api::answer(Call &call)
{
    handle(call, true);
    call.finish();
}

bool Api::admits(Call &call)
{
    // An admitted call is left unfinished for answer(): finish() could read and drop a small body
    // that the handler still needs.
    const bool admitted = handle(call, false);
    if (!admitted)
        call.finish();
    return admitted;
}

bool Api::handle(Call &call, bool answering)
{
    try {
        route(call, answering);
        return true;
    } catch (const Refusal &refusal) {
        refuse(call, refusal);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "request failed: %s\n", error.what());
        refuse(call, refusal::serverFault);
    }
    return false;
}

void Api::refuse(Call &call, const Refusal &refusal)
{
    if (match(validationPath, call.path()))
        call.replyWithJsonText(refusal.status, refusedValidation(refusal.status, refusal.code, refusal.message).body);
    else
        call.replyWithJsonText(refusal.status, refusalBody(refusal));
}

std::string Api::refusalBody(const Refusal &refusal)
{
    return json{{"code", refusal.code}, {"message", refusal.message}}.dump();
}

void Api::route(Call &call, bool answering)
{
    enum class Access { Anyone, LoggedIn };
    static constexpr struct {
        std::string_view method;
        std::string_view path;
        Access access;
        std::uint64_t bodyLimit;
        /// How many times its body the answer may take, held beside the body until it is made.
        std::uint64_t answerPerBody;
        void (Api::*handler)(Call &, const Caller &);
    } routes[] = {
        {"GET", "/api/v1/app/version", Access::Anyone, 0, 0, &Api::version},
        {"POST", "/api/v1/auth/login", Access::Anyone, 4 * kilobyte, 0, &Api::login},
        {"POST", "/api/v1/auth/logout", Access::LoggedIn, maxSmallBody, 0, &Api::logout},
        {"GET", "/api/v1/app/packages/*.zip", Access::LoggedIn, 0, 0, &Api::package}, // Written as it is read.
        {"POST", validationPath, Access::LoggedIn, maxBills, answerPerBills, &Api::validate},
        {"POST", "/api/v1/telemetry", Access::LoggedIn, maxSmallBody, 0, &Api::telemetry},
        {"POST", "/api/v1/import-backups", Access::LoggedIn, maxUpload, 0, &Api::importBackup}, // Stored as it comes.
        {"POST", "/api/v1/support-tickets", Access::LoggedIn, maxSmallBody, 0, &Api::supportTicket},
    };

    for (const auto &[method, path, access, bodyLimit, answerPerBody, handler] : routes) {
        const auto argument = match(path, call.path());
        if (!argument || method != (call.method() == "HEAD" ? "GET" : call.method())) // httplib sends no body to HEAD.
            continue;
        // An open route gets user 0, which is a value and passes the test below; only an empty
        // optional means that there is no live session. All requests to open routes therefore
        // share account 0 in the memory budget.
        const auto userId = access == Access::Anyone ? 0 : m_accounts.userOf(call.bearerToken(), currentTime());
        if (!userId)
            throw refusal::sessionExpired;
        // A body that is not wanted is never held: a small one is skipped, and otherwise the connection closes.
        std::uint64_t held = 0;
        // A limit of 0 marks a route whose handler reads no body. limitBody() comes first because
        // it refuses chunked and compressed bodies, whose declared length cannot be relied on.
        // With 5 as the answer's factor, 10 MB of bills count as 10 * (1 + 5) = 60 MB.
        if (bodyLimit > 0) {
            call.limitBody(bodyLimit);
            held = call.declaredLength() * (1 + answerPerBody);
        }
        auto share = m_memory.take(*userId, held);
        if (!share)
            throw refusal::busy;
        // When only admitting, the share is not kept, so answer() may still find the server busy.
        // After the handler it moves to the call, which holds it until the answer is written.
        if (answering) {
            (this->*handler)(call, {*userId, *argument});
            call.countAgainst(std::move(*share));
        }
        return;
    }
    // Also reached for a known path with another method, before any token is looked at.
    throw refusal::notFound;
}

void Api::version(Call &call, const Caller &)
{
    const Release release = m_releases.latest();
    const bool hasPackage = !release.sha256.empty();
    const std::string origin = m_publicUrl.empty() ? m_scheme + "://" + call.serverAddress() : m_publicUrl;
    call.reply(200, {{"latest_version", release.version},
                     {"release_notes", release.notes},
                     {"download_url", release.downloadUrl},
                     {"package_available", hasPackage},
                     {"package_url", hasPackage ? origin + "/api/v1/app/packages/" + release.sha256 + ".zip" : ""},
                     {"package_sha256", release.sha256}});
}

void Api::package(Call &call, const Caller &caller)
{
    const auto file = m_releases.package(caller.argument);
    if (!file)
        throw refusal::notFound;
    call.replyWithPackage(*file, caller.argument);
}

void Api::login(Call &call, const Caller &)
{
    const json body = call.readJson();
    const std::string client = clientGroupOf(m_proxies.originOf(call.peerAddress(), call.headers("X-Forwarded-For")));
    // The texts are taken from the body before login() runs, so a request without an address or
    // password is refused without counting as an attempt.
    const auto outcome = m_accounts.login(textOf(body, "email"), textOf(body, "password"), client, currentTime(),
                                          optionalTextOf(body, "device"));
    if (const auto *failure = std::get_if<LoginFailure>(&outcome))
        throw *failure == LoginFailure::TooManyAttempts ? refusal::tooManyAttempts : refusal::invalidCredentials;

    const auto &session = std::get<Session>(outcome);
    call.reply(200, {{"token", session.token},
                     {"user", {{"id", session.userId}, {"name", session.name}, {"email", session.email}}},
                     {"device", session.device}});
}

void Api::logout(Call &call, const Caller &)
{
    // The body is left unread: finish() drops one of up to 64 KB, and for a larger one closes the
    // connection after the answer.
    m_accounts.logout(call.bearerToken());
    call.reply(200, json::object());
}

void Api::validate(Call &call, const Caller &caller)
{
    const std::string request = call.readText();
    // Taken only once the whole body has arrived, so that a slow client does not hold up the
    // others' validation.
    const std::scoped_lock turn(m_validating);
    Answer answer = validateBills(caller.argument, request);
    if (request.size() > megabyte)
        ::malloc_trim(0); // Otherwise every thread keeps the memory of the largest request that it has parsed.
    call.replyWithJsonText(answer.status, std::move(answer.body));
}

void Api::telemetry(Call &call, const Caller &caller)
{
    const json body = call.readJson();
    m_inbox.add(UsageEvent{.sender = senderOf(body, caller.userId),
                           .action = textOf(body, "action"),
                           .rowCount = countOf(body, "row_count"),
                           .durationMs = countOf(body, "duration_ms"),
                           .ok = member(body, "ok", &json::is_boolean),
                           .errorCode = optionalTextOf(body, "error_code"),
                           .isNetworkPath = member(body, "is_network_path", &json::is_boolean)});
    call.reply(201, json::object());
}

void Api::importBackup(Call &call, const Caller &caller)
{
    // The upload is written to the file as it arrives, before its fields can be checked; add() is
    // reached only when they have passed.
    NewFile file = m_inbox.newImportFile();
    const Upload upload = call.readUpload(file.stream());
    // As JSON, the form's fields can go through the same helpers. Their values are all text, so
    // countOf() would refuse row_count.
    const json fields = upload.fields;
    ImportBackup backup{.sender = senderOf(fields, caller.userId),
                        .companyName = optionalTextOf(fields, "company_name"),
                        .originalName = upload.fileName};
    const std::string rows = textOf(fields, "row_count");
    const char *end = rows.data() + rows.size();
    // The whole text must be a number: 12 passes, 12x stops before the end, an empty or too large
    // one gives an error, and -1 is parsed but fails the second test.
    if (std::from_chars(rows.data(), end, backup.rowCount) != std::from_chars_result{end, std::errc()} ||
        backup.rowCount < 0)
        throw refusal::badRequest;
    m_inbox.add(backup, file);
    call.reply(201, json::object());
}

void Api::supportTicket(Call &call, const Caller &caller)
{
    const json body = call.readJson();
    const auto number = m_inbox.add(Ticket{.sender = senderOf(body, caller.userId),
                                           .companyName = textOf(body, "company_name"),
                                           .errorCode = optionalTextOf(body, "error_code"),
                                           .message = textOf(body, "message")});
    call.reply(201, {{"id", number}});
}

} // namespace server
