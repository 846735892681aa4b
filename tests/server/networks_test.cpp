// How much of the server one IPv6 subscriber's network can take, however many /64s it has: the real program, in a
// network of the test's own with every address of 2001:db8::/32.
#include "tests/server_support/own_network.h"
#include "tests/server_support/raw_connection.h"
#include "tests/server_support/running_server.h"

#include <gmock/gmock.h>

#include <memory>
#include <sstream>

namespace {

using namespace support;
using namespace std::chrono_literals;
using Connections = std::vector<std::unique_ptr<RawConnection>>;

// slowLogins sleeps for this and half a second more, so that a login still waiting for a worker
// has had its refusal before the count.
constexpr auto workerWait = 1s; // Before a request that finds no worker is refused.

// Lower-case digits with no prefix and no leading zeros, as in a group of an IPv6 address: 256
// becomes 100.
std::string hex(int number)
{
    std::ostringstream text;
    text << std::hex << number;
    return text.str();
}

/// How many of them the server has kept open.
int heldOf(Connections &connections)
{
    int held = 0;
    for (auto &connection : connections) {
        // The read without a wait comes first, so that an end the server has already sent is
        // noticed by closed().
        connection->receive(0ms);
        held += !connection->closed();
    }
    return held;
}

/// Connections with a slow login from each of these addresses in turn, and how many of them hold a worker.
int slowLogins(const RunningServer &server, const std::vector<std::string> &addresses, int count, Connections &into)
{
    Connections added;
    for (int connection = 0; connection < count; ++connection) {
        // The addresses are used in rotation and must not be empty: 160 connections over four of
        // them are 40 each.
        added.push_back(std::make_unique<RawConnection>(server, addresses[connection % addresses.size()]));
        // The 1000 bytes of body are announced but never sent, so a login that gets a worker still
        // occupies it when they are counted.
        added.back()->send("POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                           "Content-Length: 1000\r\n\r\n");
    }
    std::this_thread::sleep_for(workerWait + 500ms);
    const int held = heldOf(added);
    // The caller keeps the connections, because closing them here would free their workers before
    // the next group is measured.
    std::ranges::move(added, std::back_inserter(into));
    return held;
}

// Host 1 in each of count successive /64s. From 0x100, four of them are 2001:db8:3:100::1 to
// 2001:db8:3:103::1, which share a /56, as only the last two hex digits of that group differ.
std::vector<std::string> hostsOf(const std::string &prefix, int first, int count)
{
    std::vector<std::string> hosts;
    for (int network = first; network < first + count; ++network)
        hosts.push_back(prefix + hex(network) + "::1");
    return hosts;
}

std::string takeWhatOneNetworkCan()
{
    const RunningServer server({"--listen", "[::]:0"});
    std::string report;
    {
        // 1100 networks run from 0 to 44b and so spread over five /56s with at most 256
        // connections each. No /56 comes near 512, and the bound that shows is the one of the /48.
        Connections one48;
        for (int network = 0; network < 1100; ++network)
            one48.push_back(std::make_unique<RawConnection>(server, "2001:db8:1:" + hex(network) + "::1"));
        Connections one56;
        // Three hosts in each of 200 /64s, from 100 to 1c7, all inside one /56.
        for (int connection = 0; connection < 600; ++connection)
            one56.push_back(std::make_unique<RawConnection>(server, "2001:db8:2:" + hex(0x100 + connection / 3) +
                                                                        "::" + hex(1 + connection % 3)));
        std::this_thread::sleep_for(300ms);
        report += "connections held of 1100 from /64s of one /48: " + std::to_string(heldOf(one48)) +
                  ", of 600 from one /56: " + std::to_string(heldOf(one56)) + "\n";
    }
    // This outlives the three calls, so each group meets the workers still held by the groups
    // before it: 64, then 48 more, then none for a third /56 of the same /48.
    Connections slow;
    const int first56 = slowLogins(server, hostsOf("2001:db8:3:", 0, 4), 160, slow);
    const int second56 = slowLogins(server, hostsOf("2001:db8:3:", 0x100, 4), 160, slow);
    const int others = slowLogins(server, hostsOf("2001:db8:3:", 0x200, 16), 16, slow);
    report += "workers held by one /48: " + std::to_string(first56) + " of 160 from four /64s of a /56, " +
              std::to_string(second56) + " of 160 from four of another, " + std::to_string(others) +
              " of 16 from /64s of others\n";
    // It asks while the slow logins are still open, and the first 12 characters of its reply are
    // the protocol and the status.
    RawConnection newcomer(server, "127.0.0.1");
    newcomer.send("GET /api/v1/app/version HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    return report + "a newcomer beside it: " + newcomer.receive(3s).substr(0, 12) + "\n";
}

TEST(Networks, OneIpv6NetworkTakesNoMoreThanAFewClientsShare)
{
    const auto report = inOwnNetwork(takeWhatOneNetworkCan);
    if (!report)
        GTEST_SKIP() << "this machine gives a process no network of its own";
    EXPECT_EQ(*report, "connections held of 1100 from /64s of one /48: 1024, of 600 from one /56: 512\n"
                       "workers held by one /48: 64 of 160 from four /64s of a /56, 48 of 160 from four of another, "
                       "0 of 16 from /64s of others\n"
                       "a newcomer beside it: HTTP/1.1 200\n");
}

} // namespace
