// What users send is stored as text that every reader of the database can take: the real program over loopback.
#include "tests/server_support/raw_connection.h"
#include "tests/server_support/running_server.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using namespace support;
using namespace std::chrono_literals;
using nlohmann::json;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// Valid UTF-8 without control characters, but for line breaks where `lines` allows them.
bool isCleanText(const std::string &text, bool lines = false)
{
    // The default dump() is strict: it throws type_error for a string that is not valid UTF-8, so
    // serialising the text and discarding the result is the whole validity check.
    try {
        static_cast<void>(json(text).dump());
    } catch (const json::type_error &) {
        return false;
    }
    // U+009B is a control character whose two UTF-8 bytes are both above 0x7F, so the byte-by-byte
    // test cannot notice it and it is searched for as a pair. Without the cast, the bytes of a
    // Thai letter would be negative where char is signed, and would count as below 0x20.
    return text.find("\xC2\x9B") == std::string::npos && std::ranges::none_of(text, [lines](char byte) {
               return (static_cast<unsigned char>(byte) < 0x20 && !(lines && byte == '\n')) || byte == 0x7F;
           });
}

// Opens the server's SQLite file directly instead of asking over HTTP. Each value is converted to
// text, so a stored 3 is compared as "3".
std::vector<std::vector<std::string>> rowsOf(const RunningServer &server, const std::string &select)
{
    SQLite::Database database(server.dataFolder() / "kavolin.db");
    SQLite::Statement row(database, select);
    std::vector<std::vector<std::string>> rows;
    while (row.executeStep()) {
        rows.emplace_back();
        for (int column = 0; column < row.getColumnCount(); ++column)
            rows.back().push_back(row.getColumn(column).getString());
    }
    return rows;
}

// The explicit length keeps the NUL after "a", where a plain C string would end. It also takes in
// the literal's own terminator, so the text ends in a NUL after the \xFF.
const std::string dirty = std::string("a\0b\x1b[2J\x7f\xC2\x9B\r\nz\xFF", 15);

TEST(StoredTexts, TicketsAndUsageEventsKeepNoControlCharacter)
{
    RunningServer server;
    auto client = server.client(server.login());
    const json ticket = {
        {"company_name", dirty}, {"app_version", dirty}, {"module", dirty}, {"error_code", dirty}, {"message", dirty}};
    // The ignore handler drops the invalid \xFF, for which dump() would otherwise throw. The
    // characters below 0x20 do travel, as JSON escapes.
    EXPECT_EQ(
        statusOf(postJson(client, "/support-tickets", ticket.dump(-1, ' ', false, json::error_handler_t::ignore))),
        201);
    const json event = {{"app_version", "2.13.6"}, {"module", dirty},         {"action", dirty},
                        {"row_count", 3},          {"duration_ms", 12},       {"ok", true},
                        {"error_code", dirty},     {"is_network_path", false}};
    EXPECT_EQ(statusOf(postJson(client, "/telemetry", event.dump(-1, ' ', false, json::error_handler_t::ignore))), 201);
    // Each pass makes one count negative and leaves the rest as in the event accepted above, so
    // only that count can be the reason for the 400.
    for (const auto &[key, value] : {std::pair("row_count", -5), std::pair("duration_ms", -1)}) {
        json negative = event;
        negative[key] = value;
        EXPECT_EQ(
            statusOf(postJson(client, "/telemetry", negative.dump(-1, ' ', false, json::error_handler_t::ignore))), 400)
            << key;
    }

    // The server has exited before its database is opened here, so nothing is still being written.
    server.stop();
    const auto tickets = rowsOf(server, "SELECT app_version, module, company_name, error_code, message FROM tickets");
    ASSERT_EQ(tickets.size(), 1);
    // The message is selected last, so comparing addresses picks out the one column that may hold
    // line breaks.
    for (const std::string &text : tickets[0])
        EXPECT_TRUE(isCleanText(text, &text == &tickets[0].back())) << text;
    // ESC is gone but the printable "[2J" after it stays, and "\r\n" has become a single "\n".
    EXPECT_THAT(tickets[0].back(), StartsWith("ab[2J\nz"));
    const auto events = rowsOf(server, "SELECT module, action, error_code, row_count, duration_ms FROM usage_events");
    // The two refused events must have left no row.
    ASSERT_EQ(events.size(), 1);
    for (int column = 0; column < 3; ++column)
        EXPECT_TRUE(isCleanText(events[0][column])) << events[0][column];
    EXPECT_EQ(events[0][3], "3");
}

TEST(StoredTexts, AnUploadsCountIsReadAsSentAndACutNameKeepsItsExtension)
{
    RunningServer server;
    auto client = server.client(server.login());
    const auto upload = [&](const std::string &fileName, const std::string &rowCount) {
        return statusOf(client.Post("/api/v1/import-backups",
                                    httplib::MultipartFormDataItems{{"module", "sales_invoice"},
                                                                    {"company_name", "DATA01"},
                                                                    {"row_count", rowCount},
                                                                    {"app_version", "2.13.6"},
                                                                    {"file", "PK", fileName, "application/zip"}}));
    };
    // Each letter takes three bytes, so the name has 1500 before its extension. Under a limit of
    // 255, ".zip" leaves 251, which is no multiple of 3: a cut by bytes alone would split a
    // letter, while 83 whole ones fit.
    std::string longThai;
    for (int letter = 0; letter < 500; ++letter)
        longThai += "ก";
    // The length of 2 sends the NUL too: the count must be refused, not read as the 5 before it.
    EXPECT_EQ(upload("a.xlsx", std::string("5\0", 2)), 400);
    EXPECT_EQ(upload("a.xlsx", "5\x1b"), 400);
    EXPECT_EQ(upload(longThai + ".zip", "5"), 201);
    // This extension is longer than the limit by itself, so it cannot be kept whole.
    EXPECT_EQ(upload("x." + std::string(300, 'e'), "5"), 201);

    server.stop();
    const auto names = rowsOf(server, "SELECT original_name, row_count FROM import_backups ORDER BY id");
    ASSERT_EQ(names.size(), 2);
    EXPECT_THAT(names[0][0], EndsWith("ก.zip"));
    EXPECT_LE(names[0][0].size(), 255);
    EXPECT_EQ(names[0][1], "5");
    EXPECT_LE(names[1][0].size(), 255);
    EXPECT_THAT(names[1][0], StartsWith("x.eee"));
}

TEST(StoredTexts, HeadIsAnsweredAsGetAndLinksUseTheServersOwnAddress)
{
    const RunningServer server;
    const TempDir folder;
    writeBytes(folder / "new.zip", "PK");
    server.admin({"release", "publish", "--version", "3.0", "--package", folder / "new.zip"});

    RawConnection head(server);
    head.send("HEAD /api/v1/app/version HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    const std::string headReply = head.receive(10s);
    EXPECT_THAT(headReply, StartsWith("HTTP/1.1 200 "));
    // Nothing after the blank line means that no body was sent.
    EXPECT_THAT(headReply, EndsWith("\r\n\r\n"));

    RawConnection old(server);
    // HTTP/1.0 allows a request without Host, so the link checked below cannot have been built
    // from one.
    old.send("GET /api/v1/app/version HTTP/1.0\r\n\r\n");
    const std::string reply = old.receive(10s);
    ASSERT_THAT(reply, HasSubstr("\r\n\r\n"));
    const json version = json::parse(reply.substr(reply.find("\r\n\r\n") + 4));
    EXPECT_THAT(version["package_url"].get<std::string>(), StartsWith(server.url() + "/api/v1/app/packages/"));
}

} // namespace
