// Whom the server counts as one client when it shares out its connections and its workers.
#include "server/http/connection.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace {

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

} // namespace
