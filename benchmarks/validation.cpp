// How long the running server takes to answer a large import, from the first byte sent to the last one received.
#include "benchmarks/report.h"
#include "tests/server_support/running_server.h"

namespace {

/// The best of three.
double secondsFor(int bills, httplib::Client &client)
{
    const std::string request = support::salesRequest(bills);
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < 3; ++run) {
        best = std::min(best, bench::secondsOf([&] {
                            const auto reply =
                                support::postJson(client, "/modules/sales_invoice/validate-sign", request);
                            if (!reply || !reply->body.starts_with(R"({"errors":[],"prepared_bills":[{)"))
                                throw std::runtime_error("the bills were not accepted");
                        }));
    }
    return best;
}

} // namespace

int main()
{
    const support::RunningServer server;
    auto client = server.client(server.login());
    const double small = secondsFor(10'000, client);
    const double large = secondsFor(100'000, client);
    bench::atMost("10,000 three-line bills answered", small, "s", 1);
    bench::note("100,000 three-line bills answered", large, "s");
    bench::atMost("100,000 bills against 10,000", large / small, "times", 12);
    bench::note("the server's memory afterwards", server.residentMegabytes(), "MB");
}
