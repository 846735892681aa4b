// What it takes to keep a newcomer out of the server, on loopback from many addresses of 127.0.0.0/8: idle
// connections, and then slow bodies. Every loop is bounded, and nothing leaves the machine.
#include "benchmarks/report.h"
#include "tests/server_support/raw_connection.h"
#include "tests/server_support/running_server.h"

#include <memory>

namespace {

using namespace support;
using namespace std::chrono_literals;
using Connections = std::vector<std::unique_ptr<RawConnection>>;

constexpr int heldConnections = 4096;

/// The status that a newcomer from `address` gets for the version, or 0 without an answer.
int newcomer(const RunningServer &server, const std::string &address)
{
    RawConnection connection(server, address);
    connection.send("GET /api/v1/app/version HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    const std::string reply = connection.receive(3s);
    return reply.starts_with("HTTP/1.1 ") ? std::stoi(reply.substr(9, 3)) : 0;
}

/// The `index`th of many addresses, none of them 127.0.0.1.
std::string address(int index)
{
    return "127.1." + std::to_string(index / 250) + "." + std::to_string(1 + index % 250);
}

void idleConnections(const RunningServer &server, int clients)
{
    const double before = server.residentMegabytes();
    Connections idle;
    for (int connection = 0; connection < heldConnections; ++connection)
        idle.push_back(std::make_unique<RawConnection>(server, address(connection % clients)));
    std::this_thread::sleep_for(500ms);
    const std::string from = std::to_string(heldConnections) + " idle connections from " + std::to_string(clients);
    bench::note("memory of each of " + from, (server.residentMegabytes() - before) * 1000 / heldConnections, "KB");
    bench::note("a newcomer's status beside " + from, newcomer(server, "127.2.0.1"), "");
}

/// Clients with one slow body each, beside four with a slow body on every connection, until a newcomer is refused.
void slowBodies(const RunningServer &server)
{
    const auto slowFrom = [&](const std::string &from, Connections &into) {
        into.push_back(std::make_unique<RawConnection>(server, from));
        into.back()->send("POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                          "Content-Length: 1000\r\n\r\n");
    };
    Connections slow;
    for (int connection = 0; connection < 4 * 40; ++connection)
        slowFrom(address(connection % 4), slow);
    std::this_thread::sleep_for(300ms);
    int clients = 4;
    while (clients < 64 && newcomer(server, "127.2.1." + std::to_string(clients)) == 200) {
        slowFrom(address(clients++), slow);
        std::this_thread::sleep_for(100ms); // For the server to take its head.
    }
    bench::note("clients with slow bodies that keep a newcomer out, for the 10 s that a body may idle", clients, "");
}

} // namespace

int main()
{
    for (const int clients : {16, heldConnections / 2, heldConnections}) {
        const RunningServer server;
        idleConnections(server, clients);
    }
    const RunningServer server;
    slowBodies(server);
}
