// What depends on the clock. The rest is tested through the running server.
#include "server/accounts/accounts.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace server {
namespace {

// Time is passed to each call as a number, so the tests set the clock themselves and never wait.
struct AccountsTest : testing::Test {
    AccountsTest() { accounts.add("a@b.c", "A", "right"); }

    // The order of these members matters: the store needs the folder and the accounts need the
    // store, and destruction runs in reverse, so the folder goes last.
    support::TempDir folder;
    Store store{folder.path()};
    Accounts accounts{store};
};

TEST_F(AccountsTest, TokensExpire)
{
    const auto session = std::get<Session>(accounts.login("a@b.c", "right", "192.0.2.1", 1000));
    // A session opened at 1000 is still good one second before its lifetime is over and gone at
    // the very second it ends.
    EXPECT_EQ(accounts.userOf(session.token, 999 + sessionLifetime), session.userId);
    EXPECT_EQ(accounts.userOf(session.token, 1000 + sessionLifetime), std::nullopt);
}

TEST_F(AccountsTest, ALockoutEndsWithItsWindowOrANewPassword)
{
    // The failures are spelled with a capital A and still lock the account. Once locked, even the
    // right password is refused up to the last second of the window.
    const auto lockOut = [&](UnixTime now) {
        for (int attempt = 0; attempt < maxLoginFailures; ++attempt)
            EXPECT_EQ(std::get<LoginFailure>(accounts.login("A@b.c", "wrong", "192.0.2.1", now)),
                      LoginFailure::InvalidCredentials);
        EXPECT_EQ(std::get<LoginFailure>(accounts.login("a@b.c", "right", "192.0.2.1", now + loginFailureWindow - 1)),
                  LoginFailure::TooManyAttempts);
    };
    lockOut(1000);
    EXPECT_TRUE(
        std::holds_alternative<Session>(accounts.login("a@b.c", "right", "192.0.2.1", 1000 + loginFailureWindow)));

    lockOut(5000);
    accounts.setPassword("a@b.c", "new");
    // Logs in at the same second as the failures, so it is the new password and not the passing of
    // time that ends the lockout.
    EXPECT_TRUE(std::holds_alternative<Session>(accounts.login("a@b.c", "new", "192.0.2.1", 5000)));
}

TEST_F(AccountsTest, FailuresFromEveryClientTogetherAreBoundedFarHigher)
{
    const auto fails = [&](const std::string &client) {
        return std::get<LoginFailure>(accounts.login("a@b.c", "wrong", client, 1000));
    };
    // The division moves on to a new address after maxLoginFailures attempts, so no client goes
    // past its own limit and the refusal that follows comes from the shared one.
    for (int failure = 0; failure < maxLoginFailuresFromAll; ++failure)
        ASSERT_EQ(fails("198.51.100." + std::to_string(failure / maxLoginFailures)), LoginFailure::InvalidCredentials);
    EXPECT_EQ(fails("203.0.113.1"), LoginFailure::TooManyAttempts);
    // The shared limit also stops the right password from an address that has not failed with it
    // before.
    EXPECT_EQ(std::get<LoginFailure>(accounts.login("a@b.c", "right", "203.0.113.1", 1000)),
              LoginFailure::TooManyAttempts);
    EXPECT_TRUE(
        std::holds_alternative<Session>(accounts.login("a@b.c", "right", "203.0.113.1", 1000 + loginFailureWindow)));
}

// All logins happen at 1000, so the order of use decides which device is dropped, not the time.
TEST_F(AccountsTest, AnAccountKeepsTheDevicesThatItUsedLast)
{
    const auto deviceOf = [&](const std::string &device) {
        return std::get<Session>(accounts.login("a@b.c", "right", "192.0.2.1", 1000, device)).device;
    };
    const std::string oldest = deviceOf("");
    const std::string second = deviceOf("");
    // Starts at 2 because two devices exist already, and so fills the list exactly to its limit.
    for (int login = 2; login < maxDevices; ++login)
        deviceOf("");
    EXPECT_EQ(deviceOf(oldest), oldest) << "the last of those kept, and now the one used last";
    EXPECT_NE(deviceOf(""), "");
    // A device that was forgotten is given a new name. That login adds a device again, yet the
    // oldest survives, having been used after the others.
    EXPECT_NE(deviceOf(second), second) << "one too many: the one used least lately is forgotten";
    EXPECT_EQ(deviceOf(oldest), oldest);
}

} // namespace
} // namespace server
