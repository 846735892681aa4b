/*
 * Tests the HTTP client against a real server, through the whole app, and against a scripted
 * server that sends broken replies. Logging in gives the client a token and perhaps a device
 * value; later calls depend on that state. Some calls throw on failure, while the version and
 * support calls answer false.
 */
#include "app/foundation/api_client.h"
#include "app/foundation/http.h"
#include "app/foundation/json.h"
#include "app/foundation/save_file.h"
#include "tests/app_support/app_driver.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/app_support/scripted_server.h"

#include <QDirIterator>

using namespace kavolin;
using namespace support;
using namespace std::chrono_literals;

// Spaces and trailing slashes go, an API path already there is kept in its own case, and an
// address with nothing left falls back to the local server.
TEST(ApiClient, BaseUrlEndsInTheApiPathOnce)
{
    EXPECT_EQ(serverBaseUrl(" https://a.example// "), "https://a.example/api/v1");
    EXPECT_EQ(serverBaseUrl("https://a.example/API/V1/"), "https://a.example/API/V1");
    EXPECT_EQ(serverBaseUrl("/"), "http://127.0.0.1:8750/api/v1");
}

TEST(ApiClient, TalksToTheRealServer)
{
    const TestServer server;
    const auto client = std::make_shared<ApiClient>(server.address());
    EXPECT_TRUE(await(client->fetchVersionInfo()));
    EXPECT_THROW(await(client->login(TestServer::email, "wrong", 1min)), ApiError);
    EXPECT_EQ(await(client->login(TestServer::email, TestServer::password, 1min)).name, TestServer::userName);
    const QString device = client->device();
    EXPECT_EQ(device.size(), 64);
    await(client->login(TestServer::email, TestServer::password, 1min, device));
    EXPECT_EQ(client->device(), device) << "the server keeps the device that it gave";

    const TestEnvironment world;
    // 250,000 bytes of zeros, line breaks and dashes, which would upset an upload that treats the
    // file as text or confuses it with multipart boundaries. The explicit length keeps the leading
    // zero byte from ending the literal.
    const QByteArray bytes = QByteArray("\0\r\n--", 5).repeated(50'000);
    saveFile(world.path("บิลขาย.xlsx"), bytes);
    await(client->uploadImportBackup("บริษัท", world.path("บิลขาย.xlsx"), "sales_invoice", 3));
    int copies = 0;
    // Searches the server's folder for the content, since the stored name is of no concern;
    // exactly one file must match.
    for (QDirIterator files(server.dataDir(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        copies += files.nextFileInfo().size() == bytes.size() && readFile(files.filePath()) == bytes;
    EXPECT_EQ(copies, 1);

    EXPECT_TRUE(await(client->sendSupportTicket("", "", "ทดสอบ", "company")));
    await(client->logout());
    // After the logout the same call answers false instead of throwing.
    EXPECT_FALSE(await(client->sendSupportTicket("", "", "ทดสอบ", "company")));
}

TEST(ApiClient, ARefusedTokenLeadsBackToTheLoginPage)
{
    AppDriver app;
    app.logIn();
    // The account is disabled after the login, so the app still holds a token that the server now
    // refuses.
    app.server.command({"user", "disable", "--email", TestServer::email});
    try {
        // Leading spaces keep the JSON valid while making the body 3 MB. The refusal must be read
        // properly even with so much to send.
        await(app.shell().api().validateBills("sales_invoice", QByteArray(3'000'000, ' ') + "[]", Json::object()));
        FAIL();
    } catch (const ApiError &error) {
        // Lets the app finish its return to the login page before the page is checked.
        settle();
        EXPECT_EQ(error.status, 401);
        EXPECT_TRUE(app.field("รหัสผ่าน"));
        EXPECT_THAT(app.texts(), Holds(error.message()));
    }
}

TEST(ApiClient, SurvivesRepliesThatOurServerNeverGives)
{
    ScriptedServer server;
    const auto client = std::make_shared<ApiClient>(server.address());
    // No reply is sent at all, so only the one-second limit ends the call.
    server.script = [](const auto &) { return std::nullopt; };
    EXPECT_THROW(await(client->login("e", "p", 1s)), TimeoutError);

    // A missing token, an ID as text, a name as number and a bare array: none of them may leave
    // the client half logged in.
    for (const char *body : {R"({"user":{"id":1}})", R"({"token":"t","user":{"id":"1"}})",
                             R"({"token":"t","user":{"id":1,"name":2}})", "[]"}) {
        server.alwaysReply(200, body);
        EXPECT_THROW(await(client->login("e", "p", 1min)), Error) << body;
        EXPECT_FALSE(client->isLoggedIn());
    }
    server.alwaysReply(200, R"({"token":"t","user":{"id":1}})");
    // The email is trimmed, but a password of spaces is sent as typed. With no device to send, the
    // field is left out.
    await(client->login(" e ", "   ", 1min));
    EXPECT_EQ(server.requests.last().body, R"({"email":"e","password":"   "})");
    EXPECT_EQ(client->device(), "") << "a server that gives none";
    // The device passed in stays when the reply has none, and is replaced when the reply brings a
    // new one.
    await(client->login("e", "p", 1min, "kept"));
    EXPECT_EQ(server.requests.last().body, R"({"email":"e","password":"p","device":"kept"})");
    EXPECT_EQ(client->device(), "kept");
    server.alwaysReply(200, R"({"token":"t","user":{"id":1},"device":"new"})");
    await(client->login("e", "p", 1min, "kept"));
    EXPECT_EQ(client->device(), "new");

    // The body isn't JSON, so the message is built from the status alone.
    server.alwaysReply(500, "<html>");
    EXPECT_THAT([&] { await(client->validateBills("receipt", "[]", Json::object())); },
                testing::ThrowsMessage<ApiError>("Server response error (500)"));
    EXPECT_FALSE(await(client->fetchVersionInfo()));
    // The version request carries no token, although the client has logged in.
    EXPECT_THAT(server.requests.last().head, testing::Not(Holds("Authorization")));
    server.alwaysReply(204, "");
    EXPECT_FALSE(await(client->sendSupportTicket("", "", "m", "company")));
}
