// How much memory the bodies under way may hold: the real program over loopback.
#include "server/http/memory_budget.h"
#include "tests/server_support/raw_connection.h"
#include "tests/server_support/running_server.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>

namespace {

using namespace support;
using namespace std::chrono_literals;
using testing::StartsWith;

// Each body is announced with 20 MB but stops at 15, so it stays unfinished and its memory stays
// held. Two reserves of 120 MB make 240; a third would make 360, past the account's bound of 256,
// so four of the six are refused.
TEST(BodyMemory, OneAccountsUnfinishedBodiesAreBoundedAcrossItsConnections)
{
    const RunningServer server;
    const std::string token = server.login();
    const double before = server.residentMegabytes();
    constexpr int connections = 6;
    constexpr std::size_t sent =
        15'000'000; // Of 20 MB, which take 120 MB of the bound with the answer that they await.
    std::vector<std::unique_ptr<RawConnection>> open;
    int refused = 0;
    for (int connection = 0; connection < connections; ++connection) {
        auto &next = *open.emplace_back(std::make_unique<RawConnection>(server));
        next.send("POST /api/v1/modules/sales_invoice/validate-sign HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                  "Authorization: Bearer " +
                  token + "\r\nContent-Type: application/json\r\nContent-Length: 20000000\r\n\r\n");
        // Silence for half a second means that the body is awaited; a refusal arrives before any
        // of the body is sent.
        const std::string early = next.receive(500ms);
        if (early.empty())
            EXPECT_TRUE(next.send(std::string(sent, ' '))) << connection;
        else if (early.starts_with("HTTP/1.1 503 "))
            ++refused;
        else
            ADD_FAILURE() << early;
    }
    std::this_thread::sleep_for(500ms); // For the last bytes to be read.
    EXPECT_EQ(refused, connections - 2);
    // Two bodies of 15 MB are 30, and the limit of 37.5 leaves a little for overhead.
    EXPECT_LT(server.residentMegabytes() - before, 2.5 * sent / 1e6);
}

/// The status of an answer, read no further than its head.
int statusOfUnreadAnswer(RawConnection &connection)
{
    // Twelve characters are "HTTP/1.1 " and three digits. No answer gives 0, which counts as
    // neither 200 nor 503 and so fails the sum of twelve.
    const std::string head = connection.receive(60s, 12);
    return head.starts_with("HTTP/1.1 ") ? std::stoi(head.substr(9, 3)) : 0;
}

TEST(BodyMemory, AnswersThatWaitToBeTakenCountWithTheBodiesAndTheirMemoryComesBack)
{
    const RunningServer server;
    const std::string token = server.login();
    const std::string bills = salesRequest(16'000); // 9.5 MB, whose answer has some 30 MB.
    const std::string request = checkOnTheWire(token, bills);
    const double before = server.residentMegabytes();
    std::vector<std::unique_ptr<RawConnection>> unread;
    // All requests are sent before any answer is read, so that finished answers pile up in the
    // server.
    for (int validation = 0; validation < 12; ++validation) {
        unread.push_back(std::make_unique<RawConnection>(server));
        unread.back()->send(request);
    }
    std::map<int, int> statuses;
    for (auto &connection : unread)
        ++statuses[statusOfUnreadAnswer(*connection)];
    EXPECT_GT(statuses[200], 0);
    EXPECT_EQ(statuses[200] + statuses[503], 12) << "every other one is refused";
    // Skipped under AddressSanitizer, which keeps freed memory and so inflates the resident size.
    if (!support::isAddressSanitized)
        EXPECT_LT(server.residentMegabytes() - before, 256) << "the account's bound, while its answers wait";

    // Closes the connections with their answers unread; the pause gives the server time to notice.
    unread.clear();
    std::this_thread::sleep_for(1s);
    if (!support::isAddressSanitized)
        EXPECT_LT(server.residentMegabytes() - before, 16) << "what the answers took has come back";
    RawConnection again(server);
    again.send(request);
    EXPECT_THAT(again.receive(60s, 13), StartsWith("HTTP/1.1 200 ")) << "what the answers counted has come back";
}

// The whole may hold 300 and an account 200. Account 1 is refused at 150 + 51 = 201, account 3 at
// 300 + 1, although it holds nothing itself.
TEST(BodyMemory, TheWholeServerHasABoundBesideEachAccounts)
{
    server::MemoryBudget budget(300, 200);
    auto first = budget.take(1, 150);
    ASSERT_TRUE(first);
    EXPECT_FALSE(budget.take(1, 51));
    const auto second = budget.take(2, 150);
    ASSERT_TRUE(second);
    EXPECT_FALSE(budget.take(3, 1));
    first.reset();
    // The reserve is a temporary and is returned at the end of the statement, so the next line
    // finds 150 free again.
    EXPECT_TRUE(budget.take(3, 150));
    EXPECT_TRUE(budget.take(1, 150)) << "what was given back counts no more";
}

TEST(BodyMemory, AnAnswerCountsWhatItHoldsAndAnAccountAloneMayPassItsOwnBound)
{
    server::MemoryBudget budget(1000, 200);
    auto alone = budget.take(1, 600);
    ASSERT_TRUE(alone) << "an account that holds nothing";
    EXPECT_FALSE(budget.take(1, 1)) << "beside it";
    // Shrinking makes room at once: 150 + 50 is exactly the account's 200 and passes.
    alone->resize(150);
    {
        const auto beside = budget.take(1, 50);
        EXPECT_TRUE(beside) << "once its answer holds less";
        EXPECT_FALSE(budget.take(1, 1)) << "just past the bound";
    }
    // Growing is not refused, even past the account's bound. The 50 went back with the block
    // above, so 900 are held and account 2 may have 100 but not 101.
    alone->resize(900);
    EXPECT_FALSE(budget.take(2, 101)) << "an answer larger than its reserve counts whole, for everyone";
    EXPECT_TRUE(budget.take(2, 100));
    alone.reset();
    EXPECT_TRUE(budget.take(1, 1000)) << "all of it has come back";
}

} // namespace
