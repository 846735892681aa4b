// What depends on the clock. The rest is tested through the running server.
#include "server/accounts/accounts.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace server {
namespace {

struct AccountsTest : testing::Test {
    AccountsTest() { accounts.add("a@b.c", "A", "right"); }

    support::TempDir folder;
    Store store{folder.path()};
    Accounts accounts{store};
};

TEST_F(AccountsTest, TokensExpire)
{
    const auto session = std::get<Session>(accounts.login("a@b.c", "right", 1000));
    EXPECT_EQ(accounts.userOf(session.token, 999 + sessionLifetime), session.userId);
    EXPECT_EQ(accounts.userOf(session.token, 1000 + sessionLifetime), std::nullopt);
}

TEST_F(AccountsTest, ALockoutEndsWithItsWindowOrANewPassword)
{
    const auto lockOut = [&](UnixTime now) {
        for (int attempt = 0; attempt < maxLoginFailures; ++attempt)
            EXPECT_EQ(std::get<LoginFailure>(accounts.login("A@b.c", "wrong", now)), LoginFailure::InvalidCredentials);
        EXPECT_EQ(std::get<LoginFailure>(accounts.login("a@b.c", "right", now + loginFailureWindow - 1)),
                  LoginFailure::TooManyAttempts);
    };
    lockOut(1000);
    EXPECT_TRUE(std::holds_alternative<Session>(accounts.login("a@b.c", "right", 1000 + loginFailureWindow)));

    lockOut(5000);
    accounts.setPassword("a@b.c", "new");
    EXPECT_TRUE(std::holds_alternative<Session>(accounts.login("a@b.c", "new", 5000)));
}

} // namespace
} // namespace server
