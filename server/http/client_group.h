// Where a request comes from, as the server shares itself out and counts failed logins: one IPv4 address, or the /64
// network of an IPv6 one, since a single host is given a whole /64.
#pragma once

#include <optional>
#include <string>

namespace server {

/// The address as the server writes it, without the blanks around it, and an IPv4 address written as IPv6 as IPv4.
/// None for text that is no address.
std::optional<std::string> addressOf(std::string_view text);

/// The group of a peer's address in text form, such as "192.0.2.7" or "2001:db8:1:2::/64". An IPv4 address written
/// as IPv6 is that IPv4 address; text that is no address stands for itself.
std::string clientGroupOf(const std::string &address);

} // namespace server
