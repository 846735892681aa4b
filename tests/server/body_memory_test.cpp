// How much memory the bodies under way may hold: the real program over loopback.
#include "server/http/body_budget.h"
#include "tests/server_support/raw_connection.h"
#include "tests/server_support/running_server.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

using namespace support;
using namespace std::chrono_literals;
using testing::StartsWith;

TEST(BodyMemory, OneAccountsUnfinishedBodiesAreBoundedAcrossItsConnections)
{
    const RunningServer server;
    const std::string token = server.login();
    const double before = server.residentMegabytes();
    constexpr int connections = 6;
    constexpr std::size_t sent = 40'000'000;
    std::vector<std::unique_ptr<RawConnection>> open;
    int refused = 0;
    for (int connection = 0; connection < connections; ++connection) {
        auto &next = *open.emplace_back(std::make_unique<RawConnection>(server));
        next.send("POST /api/v1/modules/sales_invoice/validate-sign HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                  "Authorization: Bearer " +
                  token + "\r\nContent-Type: application/json\r\nContent-Length: 99000000\r\n\r\n");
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
    EXPECT_LT(server.residentMegabytes() - before, 2.5 * sent / 1e6);
}

TEST(BodyMemory, TheWholeServerHasABoundBesideEachAccounts)
{
    server::BodyBudget budget(300, 200);
    auto first = budget.take(1, 150);
    ASSERT_TRUE(first);
    EXPECT_FALSE(budget.take(1, 51));
    const auto second = budget.take(2, 150);
    ASSERT_TRUE(second);
    EXPECT_FALSE(budget.take(3, 1));
    first.reset();
    EXPECT_TRUE(budget.take(3, 150));
    EXPECT_TRUE(budget.take(1, 150)) << "what was given back counts no more";
}

} // namespace
