/*
 * Keeps users, sessions, known devices and failed logins in the store, and decides whether a login
 * succeeds. login() passes through beginAttempt(), which applies the limits on failures, then
 * checks the password, and open() stores the session. Once beginAttempt() has agreed, each way out
 * of login() ends in endAttempt(). Addresses are compared in the form that addressOf() gives them.
 * Failures lie in the database, while the counts of running attempts live in memory under
 * m_attemptsMutex.
 */
#include "server/accounts/accounts.h"

#include "server/store/crypto.h"

#include <algorithm>
#include <stdexcept>

namespace server {

namespace {

std::string addressOf(std::string email)
{
    email.erase(email.find_last_not_of(" \t") + 1);
    email.erase(0, email.find_first_not_of(" \t"));
    std::ranges::transform(email, email.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return email;
}

std::string hashOfNewPassword(const std::string &password)
{
    if (password.empty())
        throw std::runtime_error("the password is empty: give it on standard input");
    return hashPassword(password);
}

/// And forgets the devices. Gives the user's id.
std::int64_t endSessions(SQLite::Database &database, const std::string &address)
{
    auto user = query(database, "SELECT id FROM users WHERE email = ?", address);
    if (!user.executeStep())
        throw std::runtime_error("there is no user " + address);
    const std::int64_t id = user.getColumn(0).getInt64();
    // A device left behind would still be exempt from the limit on failures from all clients.
    query(database, "DELETE FROM sessions WHERE user_id = ?", id).exec();
    query(database, "DELETE FROM devices WHERE user_id = ?", id).exec();
    return id;
}

/// A device is one client, wherever it comes from.
std::string clientOfDevice(const std::string &device)
{
    return "device " + device;
}

void forgetFailures(SQLite::Database &database, const std::string &address)
{
    // Goes by the same hash of the address that login() stores, and clears the failures of all
    // clients.
    query(database, "DELETE FROM failed_logins WHERE email_hash = ?", sha256Hex(address)).exec();
}

struct Failures {
    int fromClient = 0;
    int fromAll = 0;
};

Failures failuresOf(Store &store, const std::string &emailHash, const std::string &clientHash, UnixTime now)
{
    return store.read([&](SQLite::Database &database) {
        // The comparison yields 1 or 0, so its sum counts this client's rows: of three failures,
        // two of them from this client, fromAll is 3 and fromClient 2. Without rows the sum is
        // NULL, hence coalesce.
        auto count = query(database,
                           "SELECT count(*), coalesce(sum(client_hash = ?), 0) FROM failed_logins "
                           "WHERE email_hash = ? AND time > ?",
                           clientHash, emailHash, now - loginFailureWindow);
        count.executeStep();
        return Failures{.fromClient = count.getColumn(1).getInt(), .fromAll = count.getColumn(0).getInt()};
    });
}

void recordFailure(Store &store, const std::string &emailHash, const std::string &clientHash, UnixTime now)
{
    store.write([&](SQLite::Database &database) {
        // Drops what no longer counts, for all addresses. Were the window 900, then at 5000 the
        // rows up to 4100 would go, and failuresOf() counts from 4101 on.
        query(database, "DELETE FROM failed_logins WHERE time <= ?", now - loginFailureWindow).exec();
        query(database, "INSERT INTO failed_logins VALUES (?, ?, ?)", emailHash, clientHash, now).exec();
    });
}

} // namespace

void Accounts::add(const std::string &email, const std::string &name, const std::string &password)
{
    const std::string address = addressOf(email);
    if (address.find('@') == std::string::npos)
        throw std::runtime_error("'" + email + "' is not an e-mail address");
    const std::string hash = hashOfNewPassword(password);
    m_store.write([&](SQLite::Database &database) {
        // An address that is already taken makes the insert change 0 rows instead of failing.
        if (query(database, "INSERT OR IGNORE INTO users VALUES (NULL, ?, ?, ?, 0)", address, name, hash).exec() == 0)
            throw std::runtime_error("the user " + address + " exists already");
    });
}

void Accounts::setPassword(const std::string &email, const std::string &password)
{
    const std::string address = addressOf(email);
    const std::string hash = hashOfNewPassword(password);
    m_store.write([&](SQLite::Database &database) {
        // endSessions() is an argument, so it runs before the update and throws for an unknown
        // user before anything is changed.
        query(database, "UPDATE users SET password_hash = ? WHERE id = ?", hash, endSessions(database, address)).exec();
        forgetFailures(database, address);
    });
}

void Accounts::disable(const std::string &email)
{
    m_store.write([&](SQLite::Database &database) {
        // userOf() looks only at the sessions, so it is their deletion that shuts the user out at
        // once; the flag keeps open() from making new ones.
        query(database, "UPDATE users SET disabled = 1 WHERE id = ?", endSessions(database, addressOf(email))).exec();
    });
}

std::variant<Session, LoginFailure> Accounts::login(const std::string &email, const std::string &password,
                                                    const std::string &client, UnixTime now, const std::string &device)
{
    const std::string address = addressOf(email);
    const bool fromDevice = isDeviceOf(address, device);
    // A known device is counted by itself and not under the client that the caller names, so
    // failures of others behind the same client do not touch it.
    const Attempt attempt{.email = sha256Hex(address),
                          .client = sha256Hex(fromDevice ? clientOfDevice(device) : client),
                          .fromDevice = fromDevice};
    if (!beginAttempt(attempt, now))
        return LoginFailure::TooManyAttempts;
    // Ends the attempt on every return and exception from here on. It is declared before the lock
    // below and so destroyed after it, when a failure has already been recorded.
    const struct Ending {
        Accounts &accounts;
        const Attempt &attempt;
        ~Ending() { accounts.endAttempt(attempt); }
    } ending{*this, attempt};

    // One password is hashed at a time. The lock is taken after beginAttempt(), because waiting
    // there while holding it would block the very attempts being waited for.
    const std::scoped_lock turn(m_hashing);
    Session session{.token = randomHex(), .device = fromDevice ? device : randomHex(), .email = address};
    std::string hash;
    m_store.read([&](SQLite::Database &database) {
        auto user = query(database, "SELECT id, name, password_hash FROM users WHERE email = ?", address);
        if (user.executeStep()) {
            session.userId = user.getColumn(0).getInt64();
            session.name = user.getColumn(1).getString();
            hash = user.getColumn(2).getString();
        }
    });

    // The hash stays empty when no user has the address. That case, a wrong password and a
    // disabled user all end in the same recorded failure and the same answer.
    if (hash.empty())
        hashPassword(password); // Only for the time that it takes.
    else if (passwordMatches(hash, password) && open(session, attempt, hash, now))
        return session;
    recordFailure(m_store, attempt.email, attempt.client, now);
    return LoginFailure::InvalidCredentials;
}

void Accounts::logout(const std::string &token)
{
    m_store.write([&](SQLite::Database &database) {
        // The device is kept, so its next login still counts as coming from a known one.
        query(database, "DELETE FROM sessions WHERE token_hash = ?", sha256Hex(token)).exec();
    });
}

std::optional<std::int64_t> Accounts::userOf(const std::string &token, UnixTime now)
{
    return m_store.read([&](SQLite::Database &database) {
        // A session ends at the very second of its expiry, which matches the deletion in open().
        auto session =
            query(database, "SELECT user_id FROM sessions WHERE token_hash = ? AND expires > ?", sha256Hex(token), now);
        return session.executeStep() ? std::optional(session.getColumn(0).getInt64()) : std::nullopt;
    });
}

bool Accounts::isDeviceOf(const std::string &address, const std::string &device)
{
    if (device.empty())
        return false;
    return m_store.read([&](SQLite::Database &database) {
        // The device must belong to the user of this address; another user's device counts as
        // unknown.
        return query(database,
                     "SELECT 1 FROM devices JOIN users ON users.id = devices.user_id "
                     "WHERE device_hash = ? AND email = ?",
                     sha256Hex(device), address)
            .executeStep();
    });
}

/// An attempt that could still fail counts as a failure, so that a burst of guesses cannot all pass the count at once;
/// it waits while it would be one too many, and is refused once the failures are.
bool Accounts::beginAttempt(const Attempt &attempt, UnixTime now)
{
    const auto pair = std::pair(attempt.email, attempt.client);
    std::unique_lock lock(m_attemptsMutex);
    for (;;) {
        // Read anew on each pass, since the attempt that ended may have recorded a failure or, by
        // succeeding, removed some.
        const Failures failures = failuresOf(m_store, attempt.email, attempt.client, now);
        // Failures from elsewhere do not hold up a known device, though its own attempts and
        // failures count towards the total for the others.
        const bool heldByAll = !attempt.fromDevice;
        if (failures.fromClient >= maxLoginFailures || (heldByAll && failures.fromAll >= maxLoginFailuresFromAll))
            return false;
        // Were the limit 5, then 4 failures and 1 running attempt would make the next one wait. If
        // the running one fails, the 5 failures refuse the waiting one; if it succeeds, the
        // client's failures are gone and the waiting one goes on. Since the failures alone are
        // below the limit here, a wait always has a running attempt to end it.
        if (failures.fromClient + m_attemptsByClient[pair] < maxLoginFailures &&
            (!heldByAll || failures.fromAll + m_attemptsFromAll[attempt.email] < maxLoginFailuresFromAll))
            break;
        m_attemptEnded.wait(lock);
    }
    ++m_attemptsByClient[pair];
    ++m_attemptsFromAll[attempt.email];
    return true;
}

/// After its failure, if any, is recorded.
void Accounts::endAttempt(const Attempt &attempt)
{
    const std::scoped_lock lock(m_attemptsMutex);
    // An entry that falls to 0 is erased, so the maps do not grow with each address tried.
    if (const auto pair = std::pair(attempt.email, attempt.client); --m_attemptsByClient[pair] == 0)
        m_attemptsByClient.erase(pair);
    if (--m_attemptsFromAll[attempt.email] == 0)
        m_attemptsFromAll.erase(attempt.email);
    // Wakes all, since the waiting attempts may belong to other addresses or clients, and one
    // woken alone might have to wait on.
    m_attemptEnded.notify_all();
}

/// False for a user who is disabled, or whose password has changed while it was being checked.
/// The client's failures are then forgotten; those of others still count. The device is kept, with the account's
/// others that were used last.
bool Accounts::open(const Session &session, const Attempt &attempt, const std::string &passwordHash, UnixTime now)
{
    bool opened = false;
    m_store.write([&](SQLite::Database &database) {
        query(database, "DELETE FROM sessions WHERE expires <= ?", now).exec();
        // Check and insertion are one statement, so the user cannot change between them. It
        // inserts one row, or none when the hash differs from the one checked or the user is
        // disabled.
        opened =
            query(database,
                  "INSERT INTO sessions SELECT ?, id, ? FROM users WHERE id = ? AND password_hash = ? AND NOT disabled",
                  sha256Hex(session.token), now + sessionLifetime, session.userId, passwordHash)
                .exec() == 1;
        if (!opened)
            return;
        query(database, "DELETE FROM failed_logins WHERE email_hash = ? AND client_hash = ?", attempt.email,
              attempt.client)
            .exec();
        // Replacing the row of a known device renews its time of use and gives it a new rowid.
        query(database, "INSERT OR REPLACE INTO devices VALUES (?, ?, ?)", sha256Hex(session.device), session.userId,
              now)
            .exec();
        // Were maxDevices 2, devices used at 10, 20 and 30 would leave those of 20 and 30. Among
        // equal times the row stored last stays.
        query(database,
              "DELETE FROM devices WHERE user_id = ? AND device_hash NOT IN "
              "(SELECT device_hash FROM devices WHERE user_id = ? ORDER BY used DESC, rowid DESC LIMIT ?)",
              session.userId, session.userId, maxDevices)
            .exec();
    });
    return opened;
}

} // namespace server
