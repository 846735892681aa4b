#include "server/http/client_group.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

namespace server {

std::string clientGroupOf(const std::string &address)
{
    in6_addr ip6{};
    if (inet_pton(AF_INET6, address.c_str(), &ip6) != 1)
        return address;
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (IN6_IS_ADDR_V4MAPPED(&ip6)) {
        inet_ntop(AF_INET, &ip6.s6_addr[12], text.data(), text.size());
        return text.data();
    }
    std::fill(std::begin(ip6.s6_addr) + 8, std::end(ip6.s6_addr), 0);
    inet_ntop(AF_INET6, &ip6, text.data(), text.size());
    return std::string(text.data()) + "/64";
}

} // namespace server
