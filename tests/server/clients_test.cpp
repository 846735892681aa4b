// Whom the server counts as one client when it shares out its connections and its workers.
#include "server/http/connection.h"
#include "server/http/forwarded.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace {

// Turns address literals into socket addresses and checks which client, which counting groups and
// which forwarded origin the server makes of them. addressOf tries IPv4 first and IPv6 second, and
// throws on text that is neither, so that a mistyped row ends the test instead of passing as an
// empty address. The tests for groups and for proxies hand over plain text.
sockaddr_storage addressOf(const std::string &text)
{
    sockaddr_storage address{};
    auto *v4 = reinterpret_cast<sockaddr_in *>(&address);
    auto *v6 = reinterpret_cast<sockaddr_in6 *>(&address);
    if (::inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1)
        v4->sin_family = AF_INET;
    else if (::inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1)
        v6->sin6_family = AF_INET6;
    else
        throw std::invalid_argument(text);
    return address;
}

TEST(Clients, AnIpv6HostIsOneClientForItsWhole64AndAMappedIpv4AddressIsItsOwn)
{
    const struct {
        const char *address;
        const char *client;
    } cases[] = {
        {"203.0.113.7", "203.0.113.7"},           {"203.0.113.8", "203.0.113.8"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"}, {"2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"}, {"::1", "::/64"},
        {"::ffff:203.0.113.7", "203.0.113.7"},
    };
    for (const auto &[address, client] : cases)
        EXPECT_EQ(server::clientOf(addressOf(address)), client) << address;
}

TEST(Clients, AnIpv6ClientIsCountedInItsSlash56AndSlash48)
{
    using Groups = std::vector<std::pair<std::string, int>>;
    const auto groupsOf = [](const std::string &address) {
        Groups groups;
        for (const auto &[name, shares] : server::groupsOf(address))
            groups.emplace_back(name, shares);
        return groups;
    };
    // The fourth group is 0x02ff: a /56 keeps its upper byte, which gives 200, and a /48 drops it
    // whole.
    EXPECT_EQ(groupsOf("2001:db8:1:2ff:ffff::1"),
              Groups({{"2001:db8:1:2ff::/64", 1}, {"2001:db8:1:200::/56", 2}, {"2001:db8:1::/48", 4}}));
    // 0x02ff and 0x0300 differ in the upper byte, so these neighbours share a /48 but no /56.
    EXPECT_EQ(groupsOf("2001:db8:1:300::1")[1].first, "2001:db8:1:300::/56") << "the next /56";
    EXPECT_EQ(groupsOf("::ffff:203.0.113.7"), Groups({{"203.0.113.7", 1}}));
    EXPECT_EQ(groupsOf("203.0.113.7"), Groups({{"203.0.113.7", 1}}));
}

TEST(Clients, AProxyIsKnownByItsAddressHoweverItIsWritten)
{
    const server::TrustedProxies proxies({"::ffff:192.0.2.1", "2001:DB8:0::9"});
    const struct {
        const char *peer;
        std::vector<std::string> forwardedFor;
        const char *origin;
    } cases[] = {
        {"192.0.2.1", {"203.0.113.7"}, "203.0.113.7"},
        {"::ffff:192.0.2.1", {" 203.0.113.7 "}, "203.0.113.7"},
        {"2001:db8::9", {"2001:0db8:0:0:1::7"}, "2001:db8::1:0:0:7"},
        {"2001:db8::9", {"203.0.113.7, 192.0.2.1"}, "203.0.113.7"},
        {"2001:db8::9", {"203.0.113.7:4711"}, "2001:db8::9"},
        {"2001:db8::9", {"", ""}, "2001:db8::9"},
        {"2001:db8::8", {"203.0.113.7"}, "2001:db8::8"},
    };
    // A last hop that is itself a named proxy is passed over for the one before it. An entry with
    // a port or an empty one is no address, and the peer then counts as the origin.
    for (const auto &[peer, forwardedFor, origin] : cases)
        EXPECT_EQ(proxies.originOf(peer, forwardedFor), origin) << peer;
    EXPECT_THROW(server::TrustedProxies({"proxy.example.com"}), std::runtime_error);
}

} // namespace
