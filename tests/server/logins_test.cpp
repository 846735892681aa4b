// Who can keep whom from logging in: the real program over loopback, from several addresses of 127.0.0.0/8.
#include "tests/server_support/raw_connection.h"
#include "tests/server_support/running_server.h"

#include <gmock/gmock.h>

namespace {

using namespace support;
using namespace std::chrono_literals;

/// The status of a login sent from `from`.
int logInFrom(const RunningServer &server, const std::string &from, const std::string &password)
{
    const std::string body = loginRequest(server.email, password);
    RawConnection connection(server, from);
    connection.send("POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                    "Content-Type: application/json\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body);
    const std::string reply = connection.receive(60s);
    return reply.starts_with("HTTP/1.1 ") ? std::stoi(reply.substr(9, 3)) : 0;
}

TEST(Logins, AStrangerWhoGuessesLocksOutOnlyHisOwnAddress)
{
    const RunningServer server;
    for (int guess = 0; guess < 30; ++guess)
        EXPECT_EQ(logInFrom(server, "127.0.0.2", "wrong"), guess < 5 ? 401 : 429);
    EXPECT_EQ(logInFrom(server, "127.0.0.2", server.password), 429);
    EXPECT_EQ(logInFrom(server, "127.0.0.3", server.password), 200);
    EXPECT_EQ(logInFrom(server, "127.0.0.3", "mistyped"), 401);
}

} // namespace
