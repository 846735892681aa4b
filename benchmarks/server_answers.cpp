// One account's checks of 8 MB of bills, each of whose clients reads its answer a little above the pace that the
// server asks for, on loopback: what the server holds while they read, and what it keeps once they have closed. The
// reading lasts 30 s, or the seconds given as the argument.
#include "benchmarks/report.h"
#include "tests/server_support/raw_connection.h"
#include "tests/server_support/running_server.h"

#include <algorithm>
#include <memory>

namespace {

using namespace support;
using namespace std::chrono_literals;

constexpr int checks = 30;
constexpr std::size_t bytesPerTenthOfASecond = 4 * 1024; // 40 KB a second, above the 32 KB that are asked for.

} // namespace

int main(int argc, char **argv)
{
    const auto reading = std::chrono::duration<double>(argc > 1 ? std::stod(argv[1]) : 30);
    const RunningServer server;
    const std::string token = server.login();
    const std::string bills = salesRequest(13'500);
    const std::string request = checkOnTheWire(token, bills);
    const double before = server.residentMegabytes();
    bench::note("megabytes of bills in each check", static_cast<double>(bills.size()) / 1e6, "MB");
    bench::note("memory before the checks", before, "MB");

    std::atomic<int> answered = 0;
    std::atomic<int> refused = 0;
    std::atomic<bool> done = false;
    {
        std::vector<std::jthread> clients;
        for (int check = 0; check < checks; ++check)
            clients.emplace_back([&] {
                RawConnection connection(server);
                connection.send(request);
                const std::string head = connection.receive(120s, 12);
                (head == "HTTP/1.1 200" ? answered : refused) += 1;
                for (auto next = std::chrono::steady_clock::now(); !done && !connection.closed();) {
                    connection.receive(100ms, bytesPerTenthOfASecond);
                    std::this_thread::sleep_until(next += 100ms);
                }
            });
        double peak = 0;
        double sum = 0;
        int readings = 0;
        const auto start = std::chrono::steady_clock::now();
        for (auto now = start; now < start + reading; now = std::chrono::steady_clock::now()) {
            std::this_thread::sleep_for(250ms);
            const double megabytes = server.residentMegabytes();
            peak = std::max(peak, megabytes);
            if (now >= start + reading / 2) { // Once the checks are done, and only their answers are held.
                sum += megabytes;
                ++readings;
            }
        }
        done = true;
        bench::note("checks answered", answered, "");
        bench::note("checks refused for the account's bound", refused, "");
        bench::note("memory at most, while bills are checked and answers read", peak, "MB");
        bench::note("memory in the second half, while the answers are read", sum / readings, "MB");
    }
    std::this_thread::sleep_for(2s);
    bench::note("memory once every client has closed", server.residentMegabytes(), "MB");
}
