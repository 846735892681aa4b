// Users and their logins. Neither a password nor a token is ever stored, only their hashes.
#pragma once

#include "server/store/gate.h"
#include "server/store/store.h"

#include <map>
#include <optional>
#include <variant>

namespace server {

inline constexpr UnixTime sessionLifetime = 7 * 24 * 3600;

/// After this many wrong passwords within the window, an address cannot log in until the oldest has aged out.
inline constexpr int maxLoginFailures = 5;
inline constexpr UnixTime loginFailureWindow = 15 * 60;

struct Session {
    std::string token;
    std::int64_t userId = 0;
    std::string name;
    std::string email;
};

enum class LoginFailure { InvalidCredentials, TooManyAttempts };

/// Addresses are compared without regard to case. What an administrator gets wrong throws std::runtime_error.
class Accounts {
public:
    explicit Accounts(Store &store) : m_store(store) {}

    void add(const std::string &email, const std::string &name, const std::string &password);

    /// Also ends the user's sessions, and forgets the failed attempts.
    void setPassword(const std::string &email, const std::string &password);

    /// Also ends the user's sessions.
    void disable(const std::string &email);

    /// An unknown or disabled address fails just like a wrong password, and takes as long.
    std::variant<Session, LoginFailure> login(const std::string &email, const std::string &password, UnixTime now);

    void logout(const std::string &token);

    /// The user whose live token this is.
    std::optional<std::int64_t> userOf(const std::string &token, UnixTime now);

private:
    bool beginAttempt(const std::string &address, UnixTime now);
    void endAttempt(const std::string &address);
    int failuresOf(const std::string &address, UnixTime now);
    void recordFailure(const std::string &address, UnixTime now);
    bool open(const Session &session, const std::string &passwordHash, UnixTime now);

    Store &m_store;
    Gate m_hashing{4}; ///< One hash takes 64 MB.
    std::mutex m_attemptsMutex;
    std::condition_variable m_attemptEnded;
    std::map<std::string, int> m_attempts; ///< Those under way, by address.
};

} // namespace server
