// The server as its users meet it: the real program, over HTTP and through its commands.
#include "tests/server_support/running_server.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <latch>
#include <thread>

namespace {

using namespace support;
using nlohmann::json;
using testing::HasSubstr;
using testing::Not;

// Without the /api/v1 in front, as postJson takes its paths. Calls made directly on the client
// have to add it.
constexpr const char *validation = "/modules/sales_invoice/validate-sign";

// No reply gives a null, which matches no expected body. A body that is not JSON throws and so
// fails the test.
json bodyOf(const httplib::Result &reply)
{
    return reply ? json::parse(reply->body) : json();
}

// Tells whether a token is still accepted: 201 if it is, 401 if it is not. An accepted one leaves
// a ticket in the database.
int ticketStatus(const RunningServer &server, const std::string &token)
{
    auto client = server.client(token);
    return statusOf(postJson(client, "/support-tickets", ticketRequest("hello")));
}

// A default directory_iterator is the end of any listing, so the empty braces complete the range.
// Subfolders are listed but not entered.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path &folder)
{
    return {std::filesystem::directory_iterator(folder), {}};
}

TEST(Service, LogsInAndKeepsNoSecretInTheClear)
{
    RunningServer server;
    auto client = server.client();
    // The capitals differ from the stored address, which still matches and comes back in its
    // stored form.
    const json login = bodyOf(postJson(client, "/auth/login", loginRequest("SomChai@Example.com", server.password)));
    EXPECT_EQ(login["user"], json({{"id", 1}, {"name", "สมชาย"}, {"email", server.email}}));
    const std::string token = login["token"];
    EXPECT_EQ(ticketStatus(server, token), 201);
    // The password goes where the address belongs, so the search of the database below also covers
    // what a failed login leaves behind.
    EXPECT_EQ(statusOf(postJson(client, "/auth/login", loginRequest(server.password, "typed in the wrong field"))),
              401);

    EXPECT_EQ(server.stop(), 0);
    // The whole output is compared, so a token or a password printed anywhere would fail here.
    EXPECT_EQ(server.output(), "listening on " + server.url() + "\n");
    const std::string database = readBytes(server.dataFolder() / "kavolin.db");
    // Finding the hash shows that the account is in this very file, without which the two searches
    // that find nothing would prove little.
    EXPECT_NE(database.find("$argon2id$"), std::string::npos);
    EXPECT_EQ(database.find(token), std::string::npos);
    EXPECT_EQ(database.find(server.password), std::string::npos);
    EXPECT_EQ(status(server.dataFolder()).permissions(), std::filesystem::perms::owner_all);
}

// Both addresses must get the same status and the same body, up to and including the sixth
// attempt, where the limit of five sets in.
TEST(Service, AnUnknownAddressIsAnsweredLikeAWrongPassword)
{
    const RunningServer server;
    auto client = server.client();
    // The two addresses alternate but are counted apart. With a common count the unknown address
    // would get 429 at attempt 3, after five failures in all.
    for (int attempt = 1; attempt <= 6; ++attempt) {
        const auto known = postJson(client, "/auth/login", loginRequest(server.email, "wrong"));
        const auto unknown = postJson(client, "/auth/login", loginRequest("nobody@example.com", "wrong"));
        EXPECT_EQ(statusOf(known), attempt <= 5 ? 401 : 429);
        EXPECT_EQ(statusOf(unknown), statusOf(known));
        EXPECT_EQ(bodyOf(unknown), bodyOf(known));
    }
}

TEST(Service, TokensDieAtLogoutWithANewPasswordAndWithTheAccount)
{
    const RunningServer server;
    const std::string first = server.login();
    const std::string second = server.login();
    // Logging out ends only the token it was sent with: the second login of the same user goes on
    // working.
    EXPECT_EQ(statusOf(server.client(first).Post("/api/v1/auth/logout")), 200);
    EXPECT_EQ(ticketStatus(server, first), 401);
    EXPECT_EQ(ticketStatus(server, second), 201);

    // The password set is the one already in use. Setting it is what ends the token, whether or
    // not it differs, and login() can go on using server.password.
    server.admin({"user", "password", "--email", server.email}, server.password);
    EXPECT_EQ(ticketStatus(server, second), 401);

    const std::string third = server.login();
    server.admin({"user", "disable", "--email", server.email});
    EXPECT_EQ(ticketStatus(server, third), 401);
    EXPECT_ANY_THROW(server.login());
}

TEST(Service, MistakenCommandsFail)
{
    const RunningServer server;
    EXPECT_ANY_THROW(server.admin({"user", "add", "--email", server.email, "--name", "Twice"}, "other"));
    EXPECT_ANY_THROW(server.admin({"user", "add", "--email", "new@example.com", "--name", "No password"}));
    EXPECT_ANY_THROW(server.admin({"user", "disable", "--email", "nobody@example.com"}));
    EXPECT_ANY_THROW(server.admin({"release", "publish", "--version", "3"}));
    EXPECT_ANY_THROW(server.admin({"serve", "--listen", server.url().substr(7)})) << "the port is taken";
    // Port 0 lets the system choose a free one, so the port cannot be what makes this command
    // fail.
    EXPECT_ANY_THROW(server.admin({"serve", "--listen", "127.0.0.1:0", "--trusted-proxy", "proxy.example.com"}))
        << "a proxy is named by its address";
    // The account still takes its old password, so the second user add did not replace it with the
    // other one.
    EXPECT_NO_THROW(server.login());
}

// A client that sends its whole body before it reads, over a slow link, still gets the refusal that came early,
// rather than a reset while it sends.
TEST(Service, ARefusalWaitsForASlowClientToFinishSending)
{
    const RunningServer server;
    auto client = server.client();
    // With a pause of 100 ms before each piece, 25 pieces of 100,000 bytes take at least 2.5 s to
    // send.
    constexpr std::size_t piece = 100'000;
    constexpr int pieces = 25;
    // The client carries no token, so the refusal is due as soon as the headers are read, long
    // before the last piece.
    const auto reply = client.Post(
        std::string("/api/v1") + validation, piece * pieces,
        [&](std::size_t offset, std::size_t, httplib::DataSink &sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const std::string bytes(piece, ' ');
            // A false return cancels the request and leaves no reply to take a status from, so a
            // connection that breaks while sending cannot pass as a 401.
            return offset / piece < pieces && sink.write(bytes.data(), bytes.size());
        },
        "application/json");
    EXPECT_EQ(statusOf(reply), 401);
}

// Each refusal is followed by another request from the same client with keep-alive on, to see that
// the body of the first did not spill into it.
TEST(Service, RefusalsReachTheClientWhateverIsLeftOfTheBody)
{
    const RunningServer server;
    const std::string token = server.login();
    const std::string large(20'000'000, 'x');
    // The cases also fix which refusal wins when several apply. A large body without a token is a
    // 401 and not a 413, and one sent to an unknown path is a 404; only where the path exists and
    // the caller may use it does the size decide.
    const struct {
        std::string token;
        std::string path;
        std::string body;
        int status;
    } cases[] = {
        {"", validation, large, 401},
        {"forged", "/telemetry", "{}", 401},
        {"", "/auth/logout", "", 401},
        {"", "/auth/login", large, 413},
        {token, "/support-tickets", large, 413},
        {token, "/nowhere", large, 404},
        {token, "/modules/payroll/validate-sign", salesRequest(1), 404},
        {"", "/auth/login", "", 400},
        {"", "/auth/login", "{\"email\":", 400},
        {"", "/auth/login", R"({"email": "a@b.c", "password": 1})", 400},
        {token, "/telemetry", ticketRequest("no event"), 400},
        {token, "/import-backups", "{}", 400},
        {token, validation, std::string(100'000, '['), 400},
    };
    for (const auto &[bearer, path, body, status] : cases) {
        SCOPED_TRACE(path + " " + body.substr(0, 40));
        auto client = server.client(bearer);
        client.set_keep_alive(true);
        const auto reply = postJson(client, path, body);
        ASSERT_EQ(statusOf(reply), status);
        json answer = bodyOf(reply);
        EXPECT_TRUE(answer["code"].is_string());
        // These two bytes begin the UTF-8 form of the Thai consonants and of many Thai vowel
        // signs.
        EXPECT_THAT(answer["message"], HasSubstr("\xE0\xB8")) << "in Thai";
        // Answers under /modules carry a list with one error in it, even for a module that does
        // not exist.
        EXPECT_EQ(answer["errors"].size(), path.starts_with("/modules") ? 1 : 0);
        // Bytes of the refused body left unread on a shared connection would be taken for the
        // start of this request.
        EXPECT_EQ(statusOf(client.Get("/api/v1/app/version")), 200) << "the connection is still in step";
    }

    auto anonymous = server.client();
    EXPECT_EQ(statusOf(uploadImportFile(anonymous, "large.xlsx", large)), 401);
    EXPECT_EQ(statusOf(anonymous.Post("/api/v1/auth/login", {{"Content-Encoding", "gzip"}}, "", "text/plain")), 411);
}

TEST(Service, KeepsUploadsUnderItsOwnNamesAndListsTickets)
{
    const RunningServer server;
    auto client = server.client(server.login());
    // The length is given because the zero byte would otherwise end the literal after PK. The line
    // break and dashes look like the start of a form's boundary and must come through as content.
    const std::string bytes = std::string("PK\0\r\n--", 7) + std::string(100'000, 'x');
    EXPECT_EQ(statusOf(uploadImportFile(client, "../../escaped.xlsx", bytes)), 201);
    EXPECT_EQ(statusOf(client.Post("/api/v1/import-backups", httplib::MultipartFormDataItems{{"file", "alone", "a"}})),
              400);
    // One file means that the upload refused with 400 left nothing behind.
    const auto stored = filesIn(server.dataFolder() / "imports");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_THAT(stored[0].string(), Not(HasSubstr("escaped")));
    // Compared outside EXPECT_EQ, which would print 100,000 bytes on a mismatch.
    EXPECT_TRUE(readBytes(stored[0]) == bytes);

    EXPECT_EQ(statusOf(postJson(client, "/telemetry", R"({"app_version": "2.13.6", "module": "SCAN", "action": "audit",
        "row_count": 0, "duration_ms": 12, "ok": true, "is_network_path": false})")),
              201);

    EXPECT_EQ(statusOf(postJson(client, "/support-tickets", ticketRequest("ยอดไม่ตรง\x1b[2J\n#2 forged"))), 201);
    const std::string list = server.admin({"ticket", "list"});
    EXPECT_THAT(list, HasSubstr("somchai@example.com  company: DATA01"));
    // The escape byte is gone, so the rest of the sequence is plain text, and the second line of
    // the message is indented, so it cannot be read as a ticket of its own.
    EXPECT_THAT(list, HasSubstr("\n    ยอดไม่ตรง[2J\n    #2 forged\n"));
}

TEST(Service, OffersAReleaseAndGivesItsPackageOnlyToUsers)
{
    // The address ends in a slash, and the package_url expected below must still have only one
    // before api.
    const RunningServer server({"--public-url", "https://example.com/kavolin/"});
    // Each call asks anew and without a token, so a release published while the server runs is
    // seen without a restart.
    const auto version = [&] { return bodyOf(server.client().Get("/api/v1/app/version")); };
    EXPECT_EQ(version()["latest_version"], "");
    EXPECT_EQ(version()["package_available"], false);

    const TempDir folder;
    const std::string package(1'000'000, 'a');
    // The SHA-256 of the package's million bytes, written out so that the server's sum is held
    // against a fixed value. The package's path is made from it too.
    const std::string digest = "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
    const std::string path = "/api/v1/app/packages/" + digest + ".zip";
    writeBytes(folder / "new.zip", package);
    server.admin({"release", "publish", "--version", "3.0", "--notes", "เร็วขึ้น", "--package", folder / "new.zip"});
    EXPECT_EQ(version(), json({{"latest_version", "3.0"},
                               {"release_notes", "เร็วขึ้น"},
                               {"download_url", ""},
                               {"package_available", true},
                               {"package_url", "https://example.com/kavolin" + path},
                               {"package_sha256", digest}}));

    EXPECT_EQ(statusOf(server.client().Get(path)), 401);
    auto client = server.client(server.login());
    EXPECT_EQ(statusOf(client.Get("/api/v1/app/packages/../releases/" + digest + ".zip")), 404);
    // The range starts beyond the end of the 1,000,000 bytes. It is ignored and the whole package
    // comes with a 200.
    const auto download = client.Get(path, {{"Range", "bytes=2000000-"}});
    ASSERT_EQ(statusOf(download), 200);
    EXPECT_TRUE(download->body == package);
    EXPECT_EQ(download->get_header_value("Content-Length"), "1000000");
    EXPECT_EQ(download->get_header_value("x-package-sha256"), digest);
}

TEST(Service, SpeaksTls)
{
    const TempDir folder;
    const std::string certificate = folder / "cert.pem";
    const std::string key = folder / "key.pem";
    outputOf({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=127.0.0.1", "-addext",
              "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
    const RunningServer server({"--cert", certificate, "--key", key});
    // Any file will do as the package; it is needed for the version to name a package_url.
    server.admin({"release", "publish", "--version", "3.0", "--package", certificate});

    auto client = server.client();
    // The certificate signed itself, so it is also the authority that the client has to accept.
    client.set_ca_cert_path(certificate);
    ASSERT_THAT(server.url(), testing::StartsWith("https://"));
    // No public address was given, so the link is built on the server's own, with https.
    EXPECT_THAT(bodyOf(client.Get("/api/v1/app/version"))["package_url"],
                testing::StartsWith(server.url() + "/api/v1/"));
}

TEST(Service, ServesManyClientsAtOnceAndLosesNoTicketWhenKilled)
{
    constexpr int clients = 32;
    RunningServer server;
    const std::string token = server.login();
    std::latch allServed(clients);
    // Sized before the threads start, so each writes to a list of its own and no lock is needed.
    std::vector<std::vector<std::string>> acknowledged(clients);
    {
        // Leaving the block joins the threads, so the lists are complete before they are read
        // below.
        std::vector<std::jthread> threads;
        for (int id = 0; id < clients; ++id) {
            threads.emplace_back([&, id] {
                auto client = server.client(token);
                client.set_keep_alive(true);
                // Client number id sends id bills and must get as many jobs, so an answer that
                // went to the wrong client shows. Client 0 sends none.
                EXPECT_EQ(bodyOf(postJson(client, validation, salesRequest(id)))["jobs"].size(), id);
                // Runs until a ticket is not answered with 201, which is expected once the server
                // has been killed.
                for (auto &tickets = acknowledged[id];;) {
                    // The brackets keep one message from being found inside another: 1/1 is part
                    // of 1/10, but <1/1> is not part of <1/10>.
                    const std::string message = "<" + std::to_string(id) + "/" + std::to_string(tickets.size()) + ">";
                    const bool received = statusOf(postJson(client, "/support-tickets", ticketRequest(message))) == 201;
                    // Counted at the first attempt even when it failed, since the wait below would
                    // otherwise never end. A client that got nothing through is caught later by
                    // its empty list.
                    if (tickets.empty())
                        allServed.count_down();
                    if (!received)
                        return;
                    tickets.push_back(message);
                }
            });
        }
        allServed.wait();
        // The clients are still sending, and SIGKILL leaves the process no chance to write what it
        // holds, so a ticket must have been stored before its 201 went out.
        server.stop(SIGKILL);
    }

    server.start();
    // The token from before the kill is accepted, so logins outlive the process too.
    EXPECT_EQ(ticketStatus(server, token), 201);
    const std::string list = server.admin({"ticket", "list"});
    for (const auto &tickets : acknowledged) {
        EXPECT_FALSE(tickets.empty());
        // Only tickets that were acknowledged are looked for. One whose answer was cut off may be
        // in the list or not.
        for (const std::string &message : tickets)
            EXPECT_NE(list.find(message), std::string::npos) << message;
    }
}

} // namespace
