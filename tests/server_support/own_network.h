// A network of a test's own, in which every address of 2001:db8::/32 is this machine's, as every address of
// 127.0.0.0/8 is on loopback: for clients of many IPv6 networks. Nothing there reaches another machine.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace support {

/// Runs `scenario` in a child process that has such a network, and gives what it returned. None where this machine
/// lets no process have a network of its own; what the scenario throws is thrown here as std::runtime_error.
std::optional<std::string> inOwnNetwork(const std::function<std::string()> &scenario);

} // namespace support
