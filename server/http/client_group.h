// Where a request comes from, as the server shares itself out and counts failed logins: one IPv4 address, or the /64
// network of an IPv6 one, since a single host is given a whole /64. A subscriber is commonly given a /56 or a /48,
// which share the server as a few clients do.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

/// The address as the server writes it, without the blanks around it, and an IPv4 address written as IPv6 as IPv4.
/// None for text that is no address.
std::optional<std::string> addressOf(std::string_view text);

/// The group of a peer's address in text form, such as "192.0.2.7" or "2001:db8:1:2::/64". An IPv4 address written
/// as IPv6 is that IPv4 address; text that is no address stands for itself.
std::string clientGroupOf(const std::string &address);

struct ClientGroup {
    std::string name; ///< Such as "2001:db8:1::/48".
    int shares;       ///< As many as a client has of what the server shares out.
};

/// The client itself first, with one share; for IPv6, then its /56 with two, and its /48 with four.
std::vector<ClientGroup> groupsOf(const std::string &address);

} // namespace server
