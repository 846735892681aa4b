// What a client that breaks the rules, or merely hurries, can take from everyone else: the real program over
// loopback, from several addresses of 127.0.0.0/8.
#include "tests/server_support/raw_connection.h"
#include "tests/server_support/running_server.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <latch>

namespace {

using namespace support;
using namespace std::chrono_literals;
using testing::StartsWith;

// Drives the server past its limits on heads, bodies, connections, workers and login guesses, and
// checks that the offender is refused while an ordinary request is still answered. The constants
// repeat the limits that the server is expected to keep, and the counts and pauses in the tests
// are worked out from them. Requests are mostly written byte by byte over raw connections, since a
// proper HTTP client would not send such heads. Each test starts a server of its own, so no held
// worker or failed guess carries over. The pauses matter: they let the server take up earlier
// requests before the next ones compete with them.
constexpr int connections = 4096;
// 128 less the 16 kept back leaves 112 for clients that already have a request under way.
constexpr int workers = 128;
constexpr int reservedWorkers = 16; // For a client without a request under way.
// Four addresses at this share add up to 128, the number of workers.
constexpr int perAddress = 32;
constexpr auto deadline = 10s;  // For a head, and for a small body after it.
constexpr auto workerWait = 1s; // For a request that finds every worker busy.

std::string head(const std::string &requestLine, const std::string &headers = "")
{
    // The last CRLF is the empty line that ends the head, so each line in `headers` must bring its
    // own CRLF. A body can be appended straight to the result.
    return requestLine + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

/// Sends `filler` again and again after `start`, until the server stops taking it.
std::string sendEndlessHead(const RunningServer &server, const std::string &start, const std::string &filler,
                            std::uint64_t &sent)
{
    RawConnection connection(server);
    connection.send(start);
    // The count starts at 0 here and grows only after a send that worked. A result below 16 MB
    // therefore means that a send failed, not that the loop ran out.
    for (sent = 0; sent < 16 * 1024 * 1024 && connection.send(filler);)
        sent += filler.size();
    return connection.receive(3s);
}

TEST(MisbehavingClients, AHeadIsBoundedInLinesAndBytes)
{
    const RunningServer server;
    // Taken before the flood, as the bound at the end is on the growth and not on the total.
    const double before = server.residentMegabytes();
    const std::string start = "GET /api/v1/app/version HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const struct {
        const char *name;
        std::string start;
        std::string filler;
        int status;
    } cases[] = {
        {"many short lines", start, "X-Filler: a\r\n", 431},
        {"one endless line", start, "X-Filler: " + std::string(4096, 'a'), 431},
        // httplib skips a line that ends with a bare LF, and would read on.
        {"lines after a bare LF", start + "\n", "X-Filler: a\r\n", 400},
        {"lines that end with a bare LF", start, "X-Filler: a\n", 400},
        {"lines that end with CR CR LF", start, "X-Filler: a\r\r\n", 400},
        {"lines after LF CR CR LF", start + "\n\r\r\n", "X-Filler: a\r\n", 400},
    };
    for (const auto &[name, start, filler, status] : cases) {
        SCOPED_TRACE(name);
        // Both vectors have their full size before the threads start. Each thread writes only the
        // slots of its own index, so no lock is needed.
        std::vector<std::uint64_t> sent(4);
        std::vector<std::string> replies(sent.size());
        {
            // The threads are joined where this block ends, so the replies are complete when they
            // are read below.
            std::vector<std::jthread> clients;
            for (std::size_t client = 0; client < sent.size(); ++client)
                clients.emplace_back(
                    [&, client] { replies[client] = sendEndlessHead(server, start, filler, sent[client]); });
        }
        for (std::size_t client = 0; client < sent.size(); ++client) {
            EXPECT_THAT(replies[client], StartsWith("HTTP/1.1 " + std::to_string(status) + " "))
                << "after " << sent[client] << " bytes";
            EXPECT_LT(sent[client], 16 * 1024 * 1024) << "the server stops reading";
        }
    }
    // Six cases with four clients of up to 16 MB each could offer 384 MB. A server that kept what
    // it read would grow well past 32.
    EXPECT_LT(server.residentMegabytes(), before + 32);

    // 40 lines with the request line, Host and the empty line make 43, and under 5 KB in all, so
    // an ordinary large head stays within both bounds.
    RawConnection ordinary(server);
    std::string headers;
    for (int line = 0; line < 40; ++line)
        headers += "X-Ordinary-" + std::to_string(line) + ": " + std::string(100, 'a') + "\r\n";
    ordinary.send(head("GET /api/v1/app/version", headers));
    EXPECT_THAT(ordinary.receive(3s), StartsWith("HTTP/1.1 200 "));
}

/// What the server answers to the head, and whether it then closes.
std::pair<std::string, bool> replyTo(const RunningServer &server, const std::string &bytes)
{
    // The heads sent here mostly ask for no close, and HTTP/1.1 then keeps a connection open after
    // a good answer. Whether it was closed thus tells a refusal from an answer.
    RawConnection connection(server);
    connection.send(bytes);
    std::string reply = connection.receive(1s);
    return {std::move(reply), connection.closed()};
}

TEST(MisbehavingClients, AHeadIsTakenJustUpToEachBoundAndOnlyWithCrlfLines)
{
    const RunningServer server;
    const auto withLines = [](int lines) { // The request line, Host, these and the empty line.
        std::string headers;
        for (int line = 0; line < lines - 3; ++line)
            headers += "X-" + std::to_string(line) + ": a\r\n";
        return head("GET /api/v1/app/version", headers);
    };
    // Fills a head to an exact size. The third field takes what the division leaves over, so a
    // filler of 100 is split into 33, 33 and 34. `bytes` must be no less than the shortest head,
    // or the unsigned subtraction wraps.
    const auto withBytes = [](std::size_t bytes) {
        const std::string shortest = head("GET /api/v1/app/version", "X-A: \r\nX-B: \r\nX-C: \r\n");
        const std::size_t filler = bytes - shortest.size();
        return head("GET /api/v1/app/version", "X-A: " + std::string(filler / 3, 'a') +
                                                   "\r\nX-B: " + std::string(filler / 3, 'b') +
                                                   "\r\nX-C: " + std::string(filler - 2 * (filler / 3), 'c') + "\r\n");
    };
    const std::string version = "GET /api/v1/app/version HTTP/1.1\r\n";
    // The row with a NUL gives its length, 12, because a plain literal would end at the NUL: seven
    // characters of "Host: x", the NUL and two CRLFs.
    const struct {
        const char *name;
        std::string bytes;
        int status;
    } cases[] = {
        {"64 lines", withLines(64), 200},
        {"65 lines", withLines(65), 431},
        {"16 KB", withBytes(16 * 1024), 200},
        {"16 KB and a byte", withBytes(16 * 1024 + 1), 431},
        {"ended by a bare LF", version + "Host: x\r\n\n", 400},
        {"ended by LF CR LF", version + "Host: x\n\r\n", 400},
        {"ended by CR CR LF", version + "Host: x\r\n\r\r\n", 400},
        {"a bare LF before the end", version + "Host: x\nX-A: a\r\n\r\n", 400},
        {"a lone CR in a line", version + "Host: x\rX-A: a\r\n\r\n", 400},
        {"a NUL in a line", version + std::string("Host: x\0\r\n\r\n", 12), 400},
        {"a folded line", version + "Host: x\r\nX-A: a\r\n b\r\n\r\n", 400},
        {"a folded line with a tab", version + "Host: x\r\nX-A: a\r\n\tb\r\n\r\n", 400},
        {"a space before the colon", version + "Host: x\r\nX-A : a\r\n\r\n", 400},
        {"a line without a colon", version + "Host: x\r\nX-A\r\n\r\n", 400},
        // httplib reads no further than a request line that is none.
        {"an empty line first", "\r\n" + head("GET /api/v1/app/version"), 400},
        {"a request line without a version", "GET /api/v1/app/version\r\n\r\n" + head("GET /api/v1/app/version"), 400},
    };
    for (const auto &[name, bytes, status] : cases) {
        SCOPED_TRACE(name);
        const auto [reply, closed] = replyTo(server, bytes);
        EXPECT_THAT(reply, StartsWith("HTTP/1.1 " + std::to_string(status) + " "));
        // After a refused head nobody can tell where the next request begins, so the connection
        // has to end. After a 200 it may stay open.
        EXPECT_TRUE(closed || status == 200);
        // The reply's own status line stands at 0, so a search from 1 finds a second answer. That
        // matters most for the last two rows, where a whole valid request follows the bad line.
        EXPECT_EQ(reply.find("HTTP/1.1", 1), std::string::npos) << "answered what followed:\n" << reply;
    }
}

TEST(MisbehavingClients, AHeadThatLeavesItsBodyInDoubtIsRefusedWithWhatHidesBehindIt)
{
    const RunningServer server;
    // The wrong password gives the login an answer of its own, 401, which can't be mistaken for
    // the 200 of the hidden request.
    const std::string login = loginRequest(server.email, "wrong");
    const std::string hidden = head("GET /api/v1/app/version");
    // The login body is followed at once by a second request. A server that believed the wrong
    // length would start reading the next request at the wrong byte, or answer the hidden one as
    // though it had been sent openly.
    const auto post = [&](const std::string &headers) {
        return head("POST /api/v1/auth/login", "Content-Type: application/json\r\n" + headers) + login + hidden;
    };
    const std::string length = "Content-Length: " + std::to_string(login.size()) + "\r\n";
    // Each row has two readings of where the body ends. "%32", for one, is 2 to a reader that
    // decodes escapes and no number to one that does not.
    const struct {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"two lengths", post("Content-Length: 2\r\n" + length)},
        {"the same length twice", post(length + length)},
        {"a length and chunks", post(length + "Transfer-Encoding: chunked\r\n")},
        {"chunks and a length", post("Transfer-Encoding: chunked\r\n" + length)},
        {"chunks twice", post("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n")},
        {"a list of lengths", post("Content-Length: 2, " + std::to_string(login.size()) + "\r\n")},
        {"a length in another case", post(length + "content-LENGTH: 2\r\n")},
        {"a signed length", post("Content-Length: +" + std::to_string(login.size()) + "\r\n")},
        {"an escaped length", post("Content-Length: %32\r\n")},
        {"an empty length", post("Content-Length:\r\n")},
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        const auto [reply, closed] = replyTo(server, bytes);
        EXPECT_THAT(reply, StartsWith("HTTP/1.1 400 "));
        EXPECT_EQ(reply.find("HTTP/1.1", 1), std::string::npos) << "answered what hid behind it:\n" << reply;
        EXPECT_TRUE(closed);
    }

    // The same bytes with one plain length are answered twice, so the refusals above come from the
    // headers and not from the body or from what follows it.
    const auto [reply, closed] = replyTo(server, post(length));
    EXPECT_THAT(reply, StartsWith("HTTP/1.1 401 "));
    EXPECT_NE(reply.find("HTTP/1.1 200 ", 1), std::string::npos) << "a request in order, and the next one";
}

/// The connections that the server has refused, each with a 503.
int refusedOf(std::vector<std::unique_ptr<RawConnection>> &connections)
{
    int refused = 0;
    // `connections` is the parameter here and hides the constant of the same name. A connection
    // that is still open counts as held; one closed without a 503 is counted too, but fails the
    // test.
    for (auto &connection : connections) {
        const std::string reply = connection->receive(0ms);
        if (connection->closed()) {
            EXPECT_THAT(reply, StartsWith("HTTP/1.1 503 "));
            ++refused;
        }
    }
    return refused;
}

TEST(MisbehavingClients, IdleConnectionsFromAFewAddressesKeepNoNewcomerOut)
{
    const RunningServer server;
    const double before = server.residentMegabytes();
    std::vector<std::pair<std::string, std::unique_ptr<RawConnection>>> idle;
    // 4096 connections over 16 addresses are 256 from each, which takes up all the connections
    // that the server is expected to hold.
    for (int connection = 0; connection < connections; ++connection) {
        const std::string address = "127.0.3." + std::to_string(1 + connection % 16);
        idle.emplace_back(address, std::make_unique<RawConnection>(server, address));
    }
    // Each connection that the server cuts comes back at once.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Each round comes from an address not used before, so the newcomer has no connections of
        // its own that could count against it.
        RawConnection newcomer(server, "127.0.4." + std::to_string(1 + round));
        newcomer.send(head("GET /api/v1/app/version"));
        EXPECT_THAT(newcomer.receive(3s), StartsWith("HTTP/1.1 200 "));
        int cut = 0;
        for (auto &[address, connection] : idle) {
            connection->receive(0ms);
            if (connection->closed()) {
                // Coming back from the same address fills the place again, so the next round also
                // meets a full server.
                connection = std::make_unique<RawConnection>(server, address);
                ++cut;
            }
        }
        EXPECT_LE(cut, 1) << "one made room for the newcomer";
    }
    EXPECT_LT(server.residentMegabytes(), before + 32);
}

/// A login whose body of 1000 bytes has not come yet, which holds a worker while it waits.
std::unique_ptr<RawConnection> slowLoginFrom(const RunningServer &server, const std::string &address)
{
    auto connection = std::make_unique<RawConnection>(server, address);
    // The head is complete and promises 1000 bytes, but none follow. The caller must keep the
    // returned connection, because dropping it ends the request and gives up the worker.
    connection->send(head("POST /api/v1/auth/login", "Content-Type: application/json\r\nContent-Length: 1000\r\n"));
    return connection;
}

TEST(MisbehavingClients, SlowBodiesTakeABoundedShareOfTheWorkersAndANewcomerStillHasOne)
{
    const RunningServer server;
    const auto slowFrom = [&](const std::string &address) { return slowLoginFrom(server, address); };
    std::vector<std::unique_ptr<RawConnection>> greedy;
    // 40 from each of four addresses, eight more than the share of one address.
    for (int connection = 0; connection < 4 * 40; ++connection)
        greedy.push_back(slowFrom("127.0.5." + std::to_string(1 + connection % 4)));
    // A request without a worker is refused only after workerWait, so a count taken earlier would
    // miss some. The pause stays well below the 10 s deadline, which would otherwise start to end
    // the held requests.
    std::this_thread::sleep_for(workerWait + 500ms);
    // 160 - 112 = 48 are refused. Four shares of 32 would fill all 128 workers; the 16 kept back
    // lower that to 112.
    EXPECT_EQ(refusedOf(greedy), 4 * 40 - (workers - reservedWorkers)) << "a share of 32 each, and 16 kept back";

    // This address has no request under way, so it may use a worker that was kept back. It is
    // answered and gives the worker up before the next step.
    RawConnection newcomer(server, "127.0.6.1");
    newcomer.send(head("GET /api/v1/app/version"));
    EXPECT_THAT(newcomer.receive(3s), StartsWith("HTTP/1.1 200 "));

    std::vector<std::unique_ptr<RawConnection>> others;
    // Sixteen addresses with one request each take just the workers kept back, so none of them is
    // refused.
    for (int client = 0; client < reservedWorkers; ++client)
        others.push_back(slowFrom("127.0.7." + std::to_string(1 + client)));
    std::this_thread::sleep_for(workerWait + 500ms);
    EXPECT_EQ(refusedOf(others), 0);
    // All 128 workers are held now, so even a client without a request under way gets a 503.
    RawConnection late(server, "127.0.8.1");
    late.send(head("GET /api/v1/app/version"));
    EXPECT_THAT(late.receive(3s), StartsWith("HTTP/1.1 503 "));
}

TEST(MisbehavingClients, ARequestThatFindsEveryWorkerBusyWaitsAMomentForOne)
{
    const RunningServer server;
    std::vector<std::unique_ptr<RawConnection>> held;
    // 112 over four addresses are 28 each, below the share of 32, so none is turned away for its
    // address.
    for (int connection = 0; connection < workers - reservedWorkers; ++connection)
        held.push_back(slowLoginFrom(server, "127.0.9." + std::to_string(1 + connection % 4)));
    // The 112 must have their workers before the sixteen newcomers arrive. Newcomers who came
    // first could take ordinary workers, and the four addresses could not then use the ones kept
    // back.
    std::this_thread::sleep_for(300ms);
    for (int client = 0; client < reservedWorkers; ++client)
        held.push_back(slowLoginFrom(server, "127.0.10." + std::to_string(1 + client)));
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(refusedOf(held), 0) << "every worker is taken";

    const std::string version = head("GET /api/v1/app/version");
    {
        RawConnection refused(server, "127.0.11.1");
        // Taken before the send, so the time measured includes the whole wait. The 100 ms in the
        // check below allow for timing that is not exact.
        const auto sent = std::chrono::steady_clock::now();
        refused.send(version);
        EXPECT_THAT(refused.receive(5s), StartsWith("HTTP/1.1 503 ")) << "no worker came free";
        EXPECT_GE(std::chrono::steady_clock::now() - sent, workerWait - 100ms) << "refused at once";
    }
    RawConnection waiting(server, "127.0.11.2");
    waiting.send(version);
    // Long enough for the request to be waiting, and well short of the second after which it would
    // be refused.
    std::this_thread::sleep_for(200ms);
    // The 1000 bytes are just what the head had announced. They are no valid login, but any answer
    // ends the request.
    held.back()->send(std::string(1000, '{')); // That login is answered, and its worker is free.
    EXPECT_THAT(waiting.receive(3s), StartsWith("HTTP/1.1 200 "));
}

TEST(MisbehavingClients, ALengthIsReadWholeAndOneThatNoNumberHoldsIsMalformed)
{
    const RunningServer server;
    // 2^64 is one more than 64 bits hold. Arithmetic that wrapped would read it as 0 and let the
    // request through as one without a body.
    const std::string pastAnyNumber = "Content-Length: 18446744073709551616\r\n";
    const std::string largest = "Content-Length: 18446744073709551615\r\n";
    const std::string login = "POST /api/v1/auth/login";
    // The value decides and not the number of digits: forty zeros are 0 and pass, forty nines fit
    // no number and are malformed. 2^64 - 1 can be read, so the login gets 413 for its size
    // instead of 400.
    const struct {
        const char *name;
        std::string bytes;
        int status;
    } cases[] = {
        {"a GET whose length is 2^64", head("GET /api/v1/app/version", pastAnyNumber), 400},
        {"a GET whose length has forty digits",
         head("GET /api/v1/app/version", "Content-Length: " + std::string(40, '9') + "\r\n"), 400},
        {"a GET whose length is 2^64 - 1", head("GET /api/v1/app/version", largest), 200},
        {"a GET whose length is forty zeros",
         head("GET /api/v1/app/version", "Content-Length: " + std::string(40, '0') + "\r\n"), 200},
        {"a login whose length is 2^64", head(login, pastAnyNumber), 400},
        {"a login whose length is 2^64 - 1", head(login, largest), 413},
    };
    for (const auto &[name, bytes, status] : cases) {
        SCOPED_TRACE(name);
        const auto [reply, closed] = replyTo(server, bytes);
        EXPECT_THAT(reply, StartsWith("HTTP/1.1 " + std::to_string(status) + " "));
    }
}

TEST(MisbehavingClients, SlowClientsAreCutAtTheirDeadlineAndOthersAreAnsweredMeanwhile)
{
    const RunningServer server;
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int connection = 0; connection < workers; ++connection) {
        // connection / 32 gives four addresses with 32 connections each, so no address goes over
        // its share.
        const std::string address = "127.0.1." + std::to_string(1 + connection / perAddress);
        slow.push_back(std::make_unique<RawConnection>(server, address));
        const std::string login = head("POST /api/v1/auth/login", "Content-Length: 1000\r\n");
        // Even numbers send one byte of a head and odd ones a whole head without its body. That
        // makes 64 of each kind, and the 64 slow bodies leave workers free.
        slow.back()->send(connection % 2 == 0 ? "P" : login); // A slow head, or a slow body.
    }
    std::this_thread::sleep_for(500ms);
    // All must still be held here, or a connection refused early would later count as one cut at
    // its deadline.
    ASSERT_EQ(refusedOf(slow), 0);

    const auto started = std::chrono::steady_clock::now();
    RawConnection late(server, "127.0.2.1");
    late.send(head("GET /api/v1/app/version"));
    EXPECT_THAT(late.receive(2s), StartsWith("HTTP/1.1 200 ")) << "a slow head holds no worker";

    // One byte a second would keep every read of a request alive for ever. A slow head is closed; a slow body is told
    // so, and its connection then takes what still comes, with no worker.
    std::vector<bool> isCut(slow.size());
    auto cut = 0;
    // The 5 s on top allow for the one-second steps. The loop ends early once all are cut, and the
    // limit keeps a server that never cuts from hanging the test.
    while (cut < workers && std::chrono::steady_clock::now() < started + deadline + 5s) {
        std::this_thread::sleep_for(1s);
        for (std::size_t index = 0; index < slow.size(); ++index)
            if (!isCut[index]) {
                // At one byte a second a body gets about ten of its 1000 bytes before the
                // deadline, so it can't end by being complete.
                slow[index]->send("O");
                isCut[index] = slow[index]->receive(0ms).starts_with("HTTP/1.1 408 ") || slow[index]->closed();
                cut += isCut[index];
            }
    }
    EXPECT_EQ(cut, workers);

    // The cut requests must have given their workers back, or this ordinary one would find too
    // few.
    auto client = server.client();
    EXPECT_EQ(statusOf(client.Get("/api/v1/app/version")), 200);
}

TEST(MisbehavingClients, ARequestThatWillBeRefusedIsAnsweredBeforeItsBody)
{
    const RunningServer server;
    const std::string token = server.login();
    // Announces 100 MB, of which at most 64 KB are ever sent. A server that waited for the body
    // before it refused would give no reply in time.
    const std::string announced = "Content-Type: application/json\r\nContent-Length: 100000000\r\n";
    // The same size gives different answers: a missing or wrong token is 401 and an unknown path
    // 404, and 413 comes where nothing else is wrong. The login needs no token, so its size is
    // what counts.
    const struct {
        std::string request;
        std::string bearer;
        int status;
    } cases[] = {
        {"POST /api/v1/modules/sales_invoice/validate-sign", "dead", 401},
        {"POST /api/v1/support-tickets", "", 401},
        {"POST /api/v1/nowhere", token, 404},
        {"POST /api/v1/support-tickets", token, 413},
        {"POST /api/v1/auth/login", "", 413},
    };
    for (const auto &[request, bearer, status] : cases) {
        for (const bool expectsContinue : {true, false}) {
            SCOPED_TRACE(request + (expectsContinue ? " expecting 100 Continue" : " sending its body"));
            RawConnection connection(server);
            std::string headers = announced;
            headers.append("Authorization: Bearer ").append(bearer).append("\r\n");
            if (expectsContinue)
                headers += "Expect: 100-continue\r\n";
            connection.send(head(request, headers));
            if (!expectsContinue)
                connection.send(std::string(64 * 1024, '{'));
            // The final status must come first. An interim "100 Continue" would fail this, as it
            // would invite a body that is going to be refused.
            EXPECT_THAT(connection.receive(3s), StartsWith("HTTP/1.1 " + std::to_string(status) + " "));
            // The rest of the announced body would otherwise be read as the next request.
            EXPECT_TRUE(connection.closed());
        }
    }
}

TEST(MisbehavingClients, ABurstOfGuessesGetsNoMoreThanFiveTries)
{
    const RunningServer server;
    constexpr int guesses = 30;
    std::vector<int> statuses(guesses);
    // Holds the threads back until each has its client, so that the guesses overlap. A server that
    // checked the count first and added to it later would then let more than five through.
    std::latch ready(guesses);
    {
        std::vector<std::jthread> clients;
        for (int guess = 0; guess < guesses; ++guess)
            clients.emplace_back([&, guess] {
                auto client = server.client();
                ready.arrive_and_wait();
                statuses[guess] = statusOf(postJson(client, "/auth/login", loginRequest(server.email, "wrong")));
            });
    }
    // Just five are tried, whichever they are, and the other 25 are turned away. The threads have
    // been joined by now, so the statuses are final.
    EXPECT_EQ(std::ranges::count(statuses, 401), 5);
    EXPECT_EQ(std::ranges::count(statuses, 429), guesses - 5);
}

// The company name carries a control byte and then 0xC3, which opens a two-byte character that "("
// can't complete. Each upload thus brings text to be cleaned, even when its file name is plain.
httplib::Result upload(const RunningServer &server, const std::string &token, const std::string &fileName,
                       const std::string &rowCount)
{
    auto client = server.client(token);
    return client.Post("/api/v1/import-backups",
                       httplib::MultipartFormDataItems{{"module", "sales_invoice"},
                                                       {"company_name", "DATA\x01\xC3("},
                                                       {"row_count", rowCount},
                                                       {"app_version", "2.13.6"},
                                                       {"file", "PK", fileName, "application/octet-stream"}});
}

bool isCleanText(const std::string &text)
{
    try {
        // dump() throws a type_error on text that is not well-formed UTF-8, so it serves as the
        // check and its result is dropped.
        static_cast<void>(nlohmann::json(text).dump());
    } catch (const nlohmann::json::type_error &) {
        return false;
    }
    // The cast is needed where char is signed: the bytes of Thai letters would be negative there
    // and count as below 0x20.
    return std::ranges::none_of(text,
                                [](char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F; });
}

TEST(MisbehavingClients, WhatAnUploadsFormSaysIsStoredAsCleanText)
{
    RunningServer server;
    const std::string token = server.login();
    // The letter takes three bytes in UTF-8, so the name has 1500, far over the 255 that are
    // allowed.
    const std::string longThai = [] {
        std::string name;
        for (int letter = 0; letter < 500; ++letter)
            name += "ก";
        return name;
    }();
    // The first name has a NUL inside, so its length is given: 3 + 1 + 4 + 2 + 5 = 15. Without it
    // the name would end at "bad".
    const struct {
        std::string fileName;
        std::string rowCount;
        int status;
    } cases[] = {
        {std::string("bad\0name\xFF\xFE.xlsx", 15), "12", 201},
        {longThai + ".xlsx", "0", 201},
        {"below.xlsx", "-5", 400},
        {"words.xlsx", "12 rows", 400},
    };
    for (const auto &[fileName, rowCount, status] : cases)
        EXPECT_EQ(statusOf(upload(server, token, fileName, rowCount)), status) << rowCount;

    // The server is stopped before its database is opened here, so the rows read are what it left
    // behind.
    server.stop();
    SQLite::Database database(server.dataFolder() / "kavolin.db");
    // Ordered by id so that names[0] and names[1] match the order of the uploads.
    SQLite::Statement row(database, "SELECT original_name, company_name, row_count FROM import_backups ORDER BY id");
    std::vector<std::string> names;
    while (row.executeStep()) {
        const std::string name = row.getColumn(0).getString();
        EXPECT_TRUE(isCleanText(name)) << name;
        EXPECT_TRUE(isCleanText(row.getColumn(1).getString()));
        // size() counts bytes and not letters, so at three bytes each a Thai name has room for far
        // fewer than 255 letters.
        EXPECT_LE(name.size(), 255);
        EXPECT_GE(row.getColumn(2).getInt(), 0);
        names.push_back(name);
    }
    // The two uploads answered with 400 have left no row. The check must end the test when it
    // fails, because the next lines index into the vector.
    ASSERT_EQ(names.size(), 2);
    // The pattern leaves open what stands for the NUL and the stray bytes, but the words and the
    // extension must survive.
    EXPECT_THAT(names[0], testing::MatchesRegex("bad.*name.*\\.xlsx"));
    EXPECT_THAT(names[1], StartsWith("กกกก"));
}

} // namespace
