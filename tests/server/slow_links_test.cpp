// What a client on a slow link is told when its body falls behind the pace that the server asks for: the real
// program over loopback.
#include "server/http/refusal.h"
#include "tests/server_support/raw_connection.h"
#include "tests/server_support/running_server.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace {

using namespace support;
using namespace std::chrono_literals;
using testing::StartsWith;

// A body has 10 s, and then must have come at 32 KB a second beyond them: its first 96 KB buy it 3 s more.
constexpr std::size_t firstPart = 96 * 1024;
// The cases send their rest a second to either side of it: at 12 s it is in time, at 14 s it is
// late.
constexpr auto paceDeadline = 13s;

// A complete form whose file alone is twice the first part, so at least 96 KB are left to send
// after the pause. The boundary must be the one named in the Content-Type.
std::string uploadForm(const std::string &boundary)
{
    std::string form;
    for (const auto &[name, value] : {std::pair("module", "sales_invoice"),
                                      {"company_name", "DATA01"},
                                      {"row_count", "12"},
                                      {"app_version", "2.13.6"}})
        form += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    return form + "--" + boundary +
           "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"บิลขาย.xlsx\"\r\n"
           "Content-Type: application/octet-stream\r\n\r\n" +
           std::string(2 * firstPart, 'x') + "\r\n--" + boundary + "--\r\n";
}

// The cases run side by side, one thread each, so the test lasts about as long as its slowest
// case. The threads record what they saw, and it is judged after they have all been joined.
TEST(SlowLinks, ABodyThatFallsBehindThePaceIsToldSoAndOneJustAheadOfItIsAnswered)
{
    const RunningServer server;
    const std::string token = server.login();
    const std::string bills = salesRequest(400);
    // With fewer bytes than this the first part could be most of the body, and little or nothing
    // would be left to arrive late.
    ASSERT_GT(bills.size(), 2 * firstPart);
    const std::string upload = uploadForm("pace");
    const std::string validation = "/api/v1/modules/sales_invoice/validate-sign";
    const std::string json = "application/json";
    const std::string multipart = "multipart/form-data; boundary=pace";
    const struct {
        const char *name;
        std::string path;
        std::string contentType;
        // A reference to one of the strings above, which have to outlive the cases.
        const std::string &body;
        bool expectsContinue;
        std::optional<std::chrono::seconds> restAt; ///< None: the client stops sending after the first part.
        int status;
    } cases[] = {
        {"a validation that falls behind", validation, json, bills, false, paceDeadline + 1s, 408},
        {"a validation just ahead of the pace", validation, json, bills, false, paceDeadline - 1s, 200},
        {"a validation that falls behind after 100 Continue", validation, json, bills, true, paceDeadline + 1s, 408},
        {"a file that falls behind", "/api/v1/import-backups", multipart, upload, false, paceDeadline + 1s, 408},
        {"a validation that stops short", validation, json, bills, false, std::nullopt, 400},
    };
    struct Outcome {
        std::string early; ///< What came before the rest of the body was sent.
        bool closedEarly = false;
        bool restTaken = false;
        std::string reply;
        bool closed = false;
        std::chrono::steady_clock::duration took{};
    };
    // One place for each case, made before the threads start, so that they write side by side
    // without a lock.
    std::vector<Outcome> outcomes(std::size(cases));
    {
        std::vector<std::jthread> clients;
        for (std::size_t index = 0; index < outcomes.size(); ++index)
            clients.emplace_back([&, index] {
                const auto &sent = cases[index];
                RawConnection connection(server, "127.0.10." + std::to_string(1 + index));
                // Taken before the request goes out, so that the wait is never shorter than
                // intended from where the client stands.
                const auto started = std::chrono::steady_clock::now();
                connection.send("POST " + sent.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                                "Authorization: Bearer " + token + "\r\nContent-Type: " + sent.contentType +
                                "\r\nContent-Length: " + std::to_string(sent.body.size()) + "\r\n" +
                                (sent.expectsContinue ? "Expect: 100-continue\r\n" : "") + "\r\n");
                if (sent.expectsContinue)
                    EXPECT_THAT(connection.receive(200ms), StartsWith("HTTP/1.1 100 ")) << sent.name;
                connection.send(std::string_view(sent.body).substr(0, firstPart));
                Outcome &outcome = outcomes[index];
                if (sent.restAt) {
                    // A fixed point in time, so the wait for 100 Continue does not push the rest
                    // back.
                    std::this_thread::sleep_until(started + *sent.restAt);
                    // Read before the rest is sent, since an answer that came only after it could
                    // not be told from an early one.
                    outcome.early = connection.receive(0ms);
                    outcome.closedEarly = connection.closed();
                    outcome.restTaken = connection.send(std::string_view(sent.body).substr(firstPart));
                }
                // Ends only the sending side, and the reply can still be read. Where no rest was
                // sent, this is what cuts the body short and brings the 400.
                connection.stopSending();
                outcome.reply = outcome.early + connection.receive(5s);
                outcome.closed = connection.closed();
                outcome.took = std::chrono::steady_clock::now() - started;
            });
    }

    for (std::size_t index = 0; index < outcomes.size(); ++index) {
        const auto &[name, path, contentType, body, expectsContinue, restAt, status] = cases[index];
        const auto &[early, closedEarly, restTaken, reply, closed, took] = outcomes[index];
        SCOPED_TRACE(name);
        EXPECT_THAT(reply, StartsWith("HTTP/1.1 " + std::to_string(status) + " "));
        EXPECT_TRUE(closed) << "once the client has stopped sending";
        // Without a blank line find gives npos, which min turns into the size, so substr returns
        // an empty text instead of throwing. The parser is told not to throw either and yields a
        // value that is no object. The blank line itself is whitespace to it.
        const auto answer =
            nlohmann::json::parse(reply.substr(std::min(reply.find("\r\n\r\n"), reply.size())), nullptr, false);
        if (status == 408) {
            // A client may read no answer before it has sent its whole body, nor take an end for an answer.
            EXPECT_EQ(early, reply) << "told before it had sent the rest";
            EXPECT_FALSE(closedEarly) << "and the rest is taken";
            EXPECT_TRUE(restTaken);
            // value() throws on anything but an object, so the test stops here and shows the
            // reply.
            ASSERT_TRUE(answer.is_object()) << reply;
            EXPECT_EQ(answer.value("code", ""), server::refusal::slowConnection.code);
            EXPECT_EQ(answer.value("message", ""), server::refusal::slowConnection.message);
        }
        // The limit is the 10 s that any body is given, so an answer under it cannot have come
        // from the deadline running out.
        if (!restAt)
            EXPECT_LT(took, 10s) << "answered when its body ended, not at the deadline";
    }
}

} // namespace
