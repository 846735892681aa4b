// Where a request comes from when proxies of the server's own stand before it: the address that the nearest of
// them names last in X-Forwarded-For, and so on back while the one named is itself such a proxy. Whatever a peer
// that is none of them says is not read.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace server {

class TrustedProxies {
public:
    /// Throws std::runtime_error for a text that is no IP address.
    explicit TrustedProxies(const std::vector<std::string> &addresses);

    /// The peer's address, or the one that the proxies name. `forwardedFor` holds the values of every
    /// X-Forwarded-For field, in their order.
    std::string originOf(const std::string &peer, const std::vector<std::string> &forwardedFor) const;

private:
    std::set<std::string> m_addresses;
};

} // namespace server
