// Who can keep whom from logging in: the real program over loopback, from several addresses of 127.0.0.0/8.
#include "tests/server_support/raw_connection.h"
#include "tests/server_support/running_server.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using namespace support;
using namespace std::chrono_literals;
using nlohmann::json;

// Logs in over raw connections from chosen loopback addresses and checks how wrong guesses are
// counted by address, by account and by device. logInFrom builds the request by hand, so that a
// test can pick the source address, the forwarded headers and the device, and it boils the reply
// down to a Login. The rows within a test depend on their order, because each failed login adds to
// counts that later rows rely on. A new RunningServer starts them afresh.
struct Login {
    int status = 0;
    std::string device; ///< What the answer gives to keep, when it is 200.
};

/// A login sent from `from`, with these further lines in its head and the device in its body when there is one.
Login logInFrom(const RunningServer &server, const std::string &from, const std::string &password,
                const std::string &device = "", const std::string &headers = "",
                const std::string &email = RunningServer::email)
{
    json request = json::parse(loginRequest(email, password));
    if (!device.empty())
        request["device"] = device;
    // Written out once the device is in, because Content-Length below is taken from this text.
    const std::string body = request.dump();
    RawConnection connection(server, from);
    connection.send("POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
                    "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                    body);
    const std::string reply = connection.receive(60s);
    Login login;
    // Without a status line the status stays 0, which equals none of the expected codes, so the
    // caller's check fails.
    if (!reply.starts_with("HTTP/1.1 "))
        return login;
    // "HTTP/1.1 " is nine characters long, and the three digits of the status follow it.
    login.status = std::stoi(reply.substr(9, 3));
    if (login.status == 200)
        login.device = json::parse(reply.substr(reply.find("\r\n\r\n") + 4)).value("device", "");
    return login;
}

TEST(Logins, AStrangerWhoGuessesLocksOutOnlyHisOwnAddress)
{
    const RunningServer server;
    // Guesses 0 to 4 are tried and fail with 401; from the sixth on the address gets 429.
    for (int guess = 0; guess < 30; ++guess)
        EXPECT_EQ(logInFrom(server, "127.0.0.2", "wrong").status, guess < 5 ? 401 : 429);
    // Even the right password is refused now, so the bound is not lifted by knowing it.
    EXPECT_EQ(logInFrom(server, "127.0.0.2", server.password).status, 429);
    EXPECT_EQ(logInFrom(server, "127.0.0.3", server.password).status, 200);
    EXPECT_EQ(logInFrom(server, "127.0.0.3", "mistyped").status, 401);
}

TEST(Logins, GuessesFromEverywhereKeepOutNoDeviceThatTheAccountHasLoggedInFrom)
{
    const RunningServer server;
    server.admin({"user", "add", "--email", "other@example.com", "--name", "Other"}, "other's password");
    const Login first = logInFrom(server, "127.0.0.3", server.password);
    const Login second = logInFrom(server, "127.0.0.3", server.password);
    const Login others = logInFrom(server, "127.0.0.3", "other's password", "", "", "other@example.com");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.device.size(), 64U);
    EXPECT_NE(second.device, first.device);
    EXPECT_EQ(logInFrom(server, "127.0.0.4", server.password, first.device).device, first.device) << "a device is kept";

    // 1 + guess / 5 runs from 1 to 20, so each address makes five guesses and none reaches its own
    // bound. What the hundred use up together is the allowance of the account, on which the 429
    // rows below rest.
    for (int guess = 0; guess < 100; ++guess)
        ASSERT_EQ(logInFrom(server, "127.0.20." + std::to_string(1 + guess / 5), "wrong").status, 401) << guess;
    const struct {
        const char *name;
        std::string device;
        int status;
    } cases[] = {
        {"no device", "", 429},
        {"a device of another account", others.device, 429},
        {"a device that was never given", std::string(64, 'a'), 429},
        {"a device that the account has logged in from", first.device, 200},
    };
    // These come with the right password from an address that has not failed yet, so a 429 here
    // stems from the account and not from the address.
    for (const auto &[name, device, status] : cases)
        EXPECT_EQ(logInFrom(server, "127.0.0.5", server.password, device).status, status) << name;

    // A known device is still tried while the account is closed to others, but these five failures
    // are counted against the device. The next login with it is refused even from a new address.
    for (int guess = 0; guess < 5; ++guess)
        EXPECT_EQ(logInFrom(server, "127.0.0.6", "wrong", first.device).status, 401) << "the device's own guesses";
    EXPECT_EQ(logInFrom(server, "127.0.0.7", server.password, first.device).status, 429)
        << "a device has the bound of one client, wherever it is";
    EXPECT_EQ(logInFrom(server, "127.0.0.7", server.password, second.device).status, 200) << "another device";

    // The rows run again with the old password. They expect 401 where three of them got 429
    // before, so the change of password has also ended the lockout.
    server.admin({"user", "password", "--email", server.email}, "a new password");
    for (const auto &[name, device, status] : cases)
        EXPECT_EQ(logInFrom(server, "127.0.0.8", server.password, device).status, 401)
            << name << ", after the password has changed";
}

TEST(Logins, TheForwardedAddressIsReadFromTheProxiesNamedAndNoOtherPeer)
{
    const RunningServer server({"--trusted-proxy", "127.0.0.9", "--trusted-proxy", "127.0.0.10"});
    const auto forwarded = [](const std::string &addresses) { return "X-Forwarded-For: " + addresses + "\r\n"; };
    for (int guess = 0; guess < 5; ++guess) {
        EXPECT_EQ(logInFrom(server, "127.0.0.9", "wrong", "", forwarded("198.51.100.7")).status, 401);
        EXPECT_EQ(logInFrom(server, "127.0.0.11", "wrong", "", forwarded("198.51.100.8")).status, 401);
    }
    const struct {
        const char *name;
        std::string from;
        std::string headers;
        int status;
    } cases[] = {
        {"the stranger, through the proxy", "127.0.0.9", forwarded("198.51.100.7"), 429},
        {"the stranger, through both proxies", "127.0.0.10", forwarded("198.51.100.7, 127.0.0.9"), 429},
        {"the stranger, who names the owner before himself", "127.0.0.9", forwarded("198.51.100.8, 198.51.100.7"), 429},
        {"the stranger, in two fields", "127.0.0.9", forwarded("198.51.100.8") + forwarded("198.51.100.7"), 429},
        {"the owner, through the proxy", "127.0.0.9", forwarded("198.51.100.8"), 200},
        {"the owner, through both proxies", "127.0.0.10", forwarded("198.51.100.8,127.0.0.9"), 200},
        {"another peer, which is no proxy of the server's", "127.0.0.11", forwarded("198.51.100.9"), 429},
        {"the proxy, forwarding what is no address", "127.0.0.9", forwarded("unknown"), 200},
        {"the proxy itself", "127.0.0.9", "", 200},
    };
    for (const auto &[name, from, headers, status] : cases)
        EXPECT_EQ(logInFrom(server, from, server.password, "", headers).status, status) << name;

    const RunningServer unnamed;
    for (int guess = 0; guess < 5; ++guess)
        EXPECT_EQ(logInFrom(unnamed, "127.0.0.9", "wrong", "", forwarded("198.51.100.7")).status, 401);
    EXPECT_EQ(logInFrom(unnamed, "127.0.0.9", unnamed.password, "", forwarded("198.51.100.8")).status, 429)
        << "a proxy that the server does not name is one client";
}

} // namespace
