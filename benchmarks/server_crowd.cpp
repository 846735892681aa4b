// What it takes to keep a newcomer out of the server, on loopback from many addresses of 127.0.0.0/8, and then, in a
// network of the benchmark's own, from many IPv6 networks of 2001:db8::/32: idle connections, and then slow bodies.
// Every loop is bounded, and nothing leaves the machine.
#include "benchmarks/report.h"
#include "tests/server_support/own_network.h"
#include "tests/server_support/raw_connection.h"
#include "tests/server_support/running_server.h"

#include <functional>
#include <memory>
#include <sstream>

namespace {

using namespace support;
using namespace std::chrono_literals;
using Connections = std::vector<std::unique_ptr<RawConnection>>;
/// The `index`th address of many.
using Addresses = std::function<std::string(int index)>;

constexpr int heldConnections = 4096;

/// The status that a newcomer from `address` gets for the version, or 0 without an answer.
int newcomer(const RunningServer &server, const std::string &address)
{
    RawConnection connection(server, address);
    connection.send("GET /api/v1/app/version HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    const std::string reply = connection.receive(3s);
    return reply.starts_with("HTTP/1.1 ") ? std::stoi(reply.substr(9, 3)) : 0;
}

/// None of them 127.0.0.1.
std::string ipv4(int index)
{
    return "127.1." + std::to_string(index / 250) + "." + std::to_string(1 + index % 250);
}

std::string hex(int number)
{
    std::ostringstream text;
    text << std::hex << number;
    return text.str();
}

/// The /64s of one /48.
std::string ipv6Host(int index)
{
    return "2001:db8:1:" + hex(index) + "::1";
}

/// /48s, each a subscriber's.
std::string ipv6Network(int index)
{
    return "2001:db8:" + hex(0x100 + index) + "::1";
}

void idleConnections(const RunningServer &server, const Addresses &addresses, int clients, const std::string &kind,
                     const std::string &newcomerAddress)
{
    const double before = server.residentMegabytes();
    Connections idle;
    for (int connection = 0; connection < heldConnections; ++connection)
        idle.push_back(std::make_unique<RawConnection>(server, addresses(connection % clients)));
    std::this_thread::sleep_for(500ms);
    int held = 0;
    for (auto &connection : idle) {
        connection->receive(0ms);
        held += !connection->closed();
    }
    const std::string from =
        std::to_string(heldConnections) + " idle connections from " + std::to_string(clients) + " " + kind;
    bench::note("connections held of " + from, held, "");
    bench::note("memory of each held of " + from, (server.residentMegabytes() - before) * 1000 / held, "KB");
    bench::note("a newcomer's status beside " + from, newcomer(server, newcomerAddress), "");
}

/// Clients with one slow body each, beside four with a slow body on every connection, until a newcomer is refused,
/// or 64 have not kept one out.
void slowBodies(const RunningServer &server, const Addresses &addresses, const std::string &kind,
                const Addresses &newcomers)
{
    const auto slowFrom = [&](const std::string &from, Connections &into) {
        into.push_back(std::make_unique<RawConnection>(server, from));
        into.back()->send("POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                          "Content-Length: 1000\r\n\r\n");
    };
    Connections slow;
    for (int connection = 0; connection < 4 * 40; ++connection)
        slowFrom(addresses(connection % 4), slow);
    std::this_thread::sleep_for(300ms);
    int clients = 4;
    while (clients < 64 && newcomer(server, newcomers(clients)) == 200) {
        slowFrom(addresses(clients++), slow);
        std::this_thread::sleep_for(100ms); // For the server to take its head.
    }
    bench::note(kind + " with slow bodies that keep a newcomer out, for the 10 s that a body may idle (64: none)",
                clients, "");
}

void ipv4Crowds()
{
    for (const int clients : {16, heldConnections / 2, heldConnections}) {
        const RunningServer server;
        idleConnections(server, ipv4, clients, "clients", "127.2.0.1");
    }
    const RunningServer server;
    slowBodies(server, ipv4, "clients", [](int index) { return "127.2.1." + std::to_string(index); });
}

void ipv6Crowds()
{
    const std::vector<std::string> arguments = {"--listen", "[::]:0"};
    for (const int clients : {16, heldConnections}) {
        const RunningServer server(arguments);
        idleConnections(server, ipv6Host, clients, "/64s of one /48", "2001:db8:ffff::1");
    }
    {
        const RunningServer server(arguments);
        idleConnections(server, ipv6Network, heldConnections, "/48s", "2001:db8:ffff::1");
    }
    {
        const RunningServer server(arguments);
        slowBodies(server, ipv6Host, "/64s of one /48",
                   [](int index) { return "2001:db8:ffff:" + hex(index) + "::1"; });
    }
    const RunningServer server(arguments);
    slowBodies(server, ipv6Network, "/48s", [](int index) { return "2001:db8:ffff:" + hex(index) + "::1"; });
}

} // namespace

int main()
{
    ipv4Crowds();
    // The figures are printed by the process that has the network of its own.
    if (!inOwnNetwork([] {
            ipv6Crowds();
            return std::string();
        }))
        bench::note("IPv6 networks: this machine gives a process no network of its own", 0, "");
}
