/*
 * Keeps the proxies' addresses in a set and follows X-Forwarded-For backwards through it; both
 * sides pass through addressOf(), so two spellings of one address match.
 */
#include "server/http/forwarded.h"

#include "server/http/client_group.h"

#include <ranges>
#include <stdexcept>

namespace server {

TrustedProxies::TrustedProxies(const std::vector<std::string> &addresses)
{
    for (const std::string &address : addresses) {
        const auto written = addressOf(address);
        if (!written)
            throw std::runtime_error("'" + address + "' is not an IP address");
        m_addresses.insert(*written);
    }
}

std::string TrustedProxies::originOf(const std::string &peer, const std::vector<std::string> &forwardedFor) const
{
    std::vector<std::string> named;
    for (const std::string &field : forwardedFor)
        for (const auto part : std::views::split(field, ','))
            named.emplace_back(std::string_view(part.begin(), part.end()));

    std::string origin = addressOf(peer).value_or(peer);
    for (auto entry = named.rbegin(); entry != named.rend() && m_addresses.contains(origin); ++entry) {
        const auto address = addressOf(*entry);
        if (!address)
            break; // The proxy forwards what it was told, or is set up otherwise: the proxy stands for its client.
        origin = *address;
    }
    return origin;
}

} // namespace server
