/*
 * Brings addresses to one spelling with inet_pton() and inet_ntop(), and derives from them the
 * names under which a client and its networks are counted; no state is kept between calls.
 */
#include "server/http/client_group.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

namespace server {

std::optional<std::string> addressOf(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::string address(text.substr(first, text.find_last_not_of(" \t") + 1 - first));
    std::array<char, INET6_ADDRSTRLEN> written{};
    in_addr ip4{};
    in6_addr ip6{};
    if (inet_pton(AF_INET, address.c_str(), &ip4) == 1)
        return inet_ntop(AF_INET, &ip4, written.data(), written.size());
    if (inet_pton(AF_INET6, address.c_str(), &ip6) != 1)
        return std::nullopt;
    if (IN6_IS_ADDR_V4MAPPED(&ip6))
        return inet_ntop(AF_INET, &ip6.s6_addr[12], written.data(), written.size());
    return inet_ntop(AF_INET6, &ip6, written.data(), written.size());
}

std::string clientGroupOf(const std::string &address)
{
    return groupsOf(address).front().name;
}

std::vector<ClientGroup> groupsOf(const std::string &address)
{
    in6_addr ip6{};
    if (inet_pton(AF_INET6, address.c_str(), &ip6) != 1)
        return {{address, 1}};
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (IN6_IS_ADDR_V4MAPPED(&ip6)) {
        inet_ntop(AF_INET, &ip6.s6_addr[12], text.data(), text.size());
        return {{text.data(), 1}};
    }
    std::vector<ClientGroup> groups;
    // Each pass clears more of the same ip6, from byte 8, then 7, then 6, so the prefixes must go
    // from long to short and be multiples of 8.
    for (const auto [bits, shares] : {std::pair(64, 1), {56, 2}, {48, 4}}) {
        std::fill(std::begin(ip6.s6_addr) + bits / 8, std::end(ip6.s6_addr), 0);
        inet_ntop(AF_INET6, &ip6, text.data(), text.size());
        groups.push_back({std::string(text.data()) + "/" + std::to_string(bits), shares});
    }
    return groups;
}

} // namespace server
