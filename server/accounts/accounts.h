// Users and their logins. Neither a password nor a token is ever stored, only their hashes.
#pragma once

#include "server/store/gate.h"
#include "server/store/store.h"

#include <map>
#include <optional>
#include <variant>

namespace server {

inline constexpr UnixTime sessionLifetime = 7 * 24 * 3600;

/// After this many wrong passwords within the window from one client, that client cannot log in to that address
/// until the oldest has aged out. Other clients can, until the address has had far more failures from all of them;
/// a device from which the account has logged in before still can then, and is one client wherever it is.
inline constexpr int maxLoginFailures = 5;
inline constexpr int maxLoginFailuresFromAll = 100;
inline constexpr UnixTime loginFailureWindow = 15 * 60;
/// The devices of an account that are kept, those used last.
inline constexpr int maxDevices = 16;

struct Session {
    std::string token;
    std::string device; ///< For the next login from the same place: the one that it came with, or a new one.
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

    /// Also ends the user's sessions, and forgets the failed attempts and the devices.
    void setPassword(const std::string &email, const std::string &password);

    /// Also ends the user's sessions, and forgets the devices.
    void disable(const std::string &email);

    /// An unknown or disabled address fails just like a wrong password, and takes as long. `client` names where the
    /// attempt comes from, as the server groups its peers; `device` is what an earlier login of this account gave,
    /// or anything else, which counts for nothing.
    std::variant<Session, LoginFailure> login(const std::string &email, const std::string &password,
                                              const std::string &client, UnixTime now, const std::string &device = "");

    void logout(const std::string &token);

    /// The user whose live token this is.
    std::optional<std::int64_t> userOf(const std::string &token, UnixTime now);

private:
    /// Hashed, because people type their password into the address field.
    struct Attempt {
        std::string email;
        std::string client;
        bool fromDevice = false; ///< Of the account's: not held by the failures from all clients.
    };

    bool isDeviceOf(const std::string &address, const std::string &device);

    bool beginAttempt(const Attempt &attempt, UnixTime now);
    void endAttempt(const Attempt &attempt);
    bool open(const Session &session, const Attempt &attempt, const std::string &passwordHash, UnixTime now);

    Store &m_store;
    Gate m_hashing{4}; ///< One hash takes 64 MB.
    std::mutex m_attemptsMutex;
    std::condition_variable m_attemptEnded;
    // Those under way.
    std::map<std::pair<std::string, std::string>, int> m_attemptsByClient;
    std::map<std::string, int> m_attemptsFromAll;
};

} // namespace server
