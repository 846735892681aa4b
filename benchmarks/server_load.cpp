// 32 clients validate, upload, log in and send tickets at once, on loopback. After a minute, or the seconds given as
// the argument, the server is killed under that load, and must still hold every ticket that it acknowledged.
#include "benchmarks/report.h"
#include "tests/server_support/running_server.h"

namespace {

using namespace support;

constexpr int clientCount = 32;

// Shared by the client threads and main. The counters are atomic, and the mutex guards the tickets
// while the clients run.
struct Tally {
    std::atomic<bool> killed = false;
    std::atomic<int> answered = 0;
    std::atomic<int> failed = 0;
    std::mutex mutex;
    std::vector<std::string> tickets;
};

void work(const RunningServer &server, const std::string &token, int id, Tally &tally)
{
    const std::string bills = salesRequest(200);
    const std::string file(20'000, 'x');
    auto client = server.client(token);
    client.set_keep_alive(true);

    // Integer division makes any status from 200 to 299 a success. A failure after killed is set
    // is left out, since the kill itself cuts requests off.
    const auto count = [&](const httplib::Result &reply) {
        const bool succeeded = statusOf(reply) / 100 == 2;
        tally.answered += succeeded;
        tally.failed += !succeeded && !tally.killed;
        return succeeded;
    };
    for (int round = 0; !tally.killed; ++round) {
        count(postJson(client, "/modules/sales_invoice/validate-sign", bills));
        count(uploadImportFile(client, "bills.xlsx", file));
        count(postJson(client, "/auth/login", loginRequest(server.email, server.password)));
        // The brackets make the search in main exact: without them 3/1 would also be found in 3/12
        // and in 13/1.
        const std::string message = "<" + std::to_string(id) + "/" + std::to_string(round) + ">";
        // A ticket is recorded after its success reply, so one whose answer the kill cut off is
        // not expected to survive.
        if (count(postJson(client, "/support-tickets", ticketRequest(message)))) {
            const std::scoped_lock lock(tally.mutex);
            tally.tickets.push_back(message);
        }
    }
}

/// The mean over these seconds: single readings swing by the 64 MB of every password being hashed.
double meanMegabytes(const RunningServer &server, double seconds)
{
    constexpr int readings = 200;
    double sum = 0;
    for (int reading = 0; reading < readings; ++reading) {
        // With 60 seconds in all, a third is 20 seconds, and the readings are about 0.1 seconds
        // apart.
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds / readings));
        sum += server.residentMegabytes();
    }
    return sum / readings;
}

} // namespace

int main(int argc, char **argv)
{
    const double seconds = argc > 1 ? std::stod(argv[1]) : 60;
    RunningServer server;
    const std::string token = server.login();
    bench::note("memory before the load", server.residentMegabytes(), "MB");

    // Declared before the threads that refer to it, so that it outlives them.
    Tally tally;
    std::vector<std::jthread> clients;
    for (int id = 0; id < clientCount; ++id)
        clients.emplace_back([&, id] { work(server, token, id, tally); });
    bench::note("memory in the first third, warming up", meanMegabytes(server, seconds / 3), "MB");
    const double warm = meanMegabytes(server, seconds / 3);
    const double last = meanMegabytes(server, seconds / 3);
    // Set before the kill, or the requests that it breaks would count as failed. It also ends the
    // clients' loops.
    tally.killed = true;
    server.stop(SIGKILL);
    // Destroying the threads joins them, so the tickets can be read below without the lock.
    clients.clear();

    server.start();
    // Taken after the restart, so that a ticket counts as kept if it outlived the kill.
    const std::string list = server.admin({"ticket", "list"});
    const auto lost =
        std::ranges::count_if(tally.tickets, [&](auto &ticket) { return list.find(ticket) == list.npos; });

    bench::note("memory in the second third", warm, "MB");
    bench::note("memory in the last third", last, "MB");
    // A mean of 100 MB followed by one of 104 is a growth of 4 percent.
    bench::atMost("growth from the second third to the last", (last / warm - 1) * 100, "%", 5);
    bench::note("requests answered", tally.answered, "");
    bench::atMost("requests failed", tally.failed, "", 0);
    bench::note("tickets acknowledged before the kill", static_cast<double>(tally.tickets.size()), "");
    bench::atMost("tickets lost", static_cast<double>(lost), "", 0);
}
