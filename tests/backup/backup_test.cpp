/*
 * Backs up company folders into dated zips and reports the outcome over LINE, tested from the
 * packing function up to the page a user clicks. The ZipBackup fixture calls zipBackup with a
 * fixed clock, so zip names, the retention cut-off and the report text can be compared exactly.
 * The page tests drive the app against a ScriptedServer that takes LINE's place and keeps each
 * request for inspection. Data goes from folders on disk through zipBackup into a BackupResult,
 * and from there into the report text that is pushed. The two tests that need a real zip to come
 * out begin with SKIP_WITHOUT_LINUX_TOOLS.
 */
#include "app/company/backup/backup_line_page_state.h"
#include "app/company/backup/backup_runner.h"
#include "app/company/backup/line_push.h"
#include "app/foundation/json.h"
#include "app/foundation/save_file.h"
#include "app/platform/paths.h"
#include "app/platform/zip_folder.h"
#include "tests/app_support/app_driver.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/app_support/scripted_server.h"
#include "tests/engine_support/test_company.h"

#include <QDirIterator>

using namespace kavolin;
using namespace support;
using testing::ElementsAre;
using testing::Not;

namespace {

// The clock of these tests: new zips end in 20260520_120000, and seven days of retention put the
// cut-off at 2026-05-13 12:00.
const QDateTime noon({2026, 5, 20}, {12, 0});

QStringList namesIn(const QString &folder)
{
    // Folders are listed too, so a directory left behind shows up. The order is case-sensitive:
    // "KV_..." comes before "kv_...".
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

QString textOf(const ScriptedServer::Request &push)
{
    return textForm(parseJson(push.body)["messages"][0]["text"]);
}

class ZipBackup : public testing::Test {
protected:
    // Age is set through the file's modification time, because retention goes by that and not by
    // the date in a name: KV_A_x.ZIP has no date and is still pruned.
    void put(const QString &name, const QDateTime &time = noon)
    {
        writeBytes(toFsPath(world.path(name)), "bytes");
        // setFileTime works only on an open file, and ReadWrite does not truncate the bytes just
        // written.
        QFile file(world.path(name));
        ASSERT_TRUE(file.open(QFile::ReadWrite) && file.setFileTime(time, QFile::FileModificationTime));
    }

    BackupResult run(const QStringList &folders, int retentionDays = 7)
    {
        // The relative folder serves as both the company's name and its place under the test's
        // directory.
        QList<SavedCompany> companies;
        for (const QString &folder : folders)
            companies.append({folder, world.path(folder)});
        return zipBackup(
            {companies, known, world.path("zips"), retentionDays, world.environment.tempDir, [] { return noon; }});
    }

    TestEnvironment world;
    // Companies the app remembers, whether or not this run packs them. A test that depends on
    // distinct zip names fills it before its first run.
    QList<SavedCompany> known;
};

} // namespace

TEST_F(ZipBackup, RetentionSparesTheZipsOfACompanyThatFailed)
{
    // One day past the default retention of 7 days. Of these five, only KV_Gone_2_... and
    // KV_A_x.ZIP go: the prefix must match in case, the extension need not, and .bak is no zip.
    const QDateTime old = noon.addDays(-8);
    for (const char *name :
         {"KV_Gone_20260501_000000.zip", "KV_Gone_2_20260501_000000.zip", "KV_A_x.ZIP", "kv_A_y.zip", "KV_A_z.zip.bak"})
        put(QString("zips/") + name, old);
    put("zips/KV_AtTheCutOff.zip", noon.addDays(-7));
    // The table lies in a subfolder, so the company folder itself has none and fails as empty.
    put("Empty/sub/ARMAS.DBF");
    // A retention of 0 turns pruning off. This runs first, while all the old zips are still there
    // to be lost.
    EXPECT_EQ(run({}, 0).prunedCount, 0);

    // "Gone" has no folder. Its failure protects KV_Gone_20260501_000000.zip, but not
    // KV_Gone_2_..., which belongs to another name.
    const BackupResult result = run({"Gone", "Empty"});
    EXPECT_THAT(namesIn(world.path("zips")),
                ElementsAre("KV_A_z.zip.bak", "KV_AtTheCutOff.zip", "KV_Gone_20260501_000000.zip", "kv_A_y.zip"));
    EXPECT_EQ(backupReportText(result, "D:\\Backup"),
              "⚠️ Kavolin (Kavolin) — รายงาน Auto-Backup\nเวลา: 2026-05-20 12:00:00\nสำรองสำเร็จ: 0 บริษัท (0.00 MB)\n"
              "ปลายทาง: D:\\Backup\nล้างไฟล์เก่าอัตโนมัติ: 2 ไฟล์\nไม่สำเร็จ 2 รายการ:\n- Gone: ไม่พบโฟลเดอร์ " +
                  world.path("Gone") + "\n- Empty: ไม่พบไฟล์ DBF/CDX");
}

TEST_F(ZipBackup, FoldersOfOneNameKeepTheirOwnZipNamesWhicheverArePacked)
{
    SKIP_WITHOUT_LINUX_TOOLS();
    for (const QString folder : {"a/DATA 01", "b/data 01", "ABC Co., Ltd’s"}) {
        put(folder + "/armas.dbf");
        // The two DATA 01 folders differ only in case and parent, so their names have to be told
        // apart through this list.
        known.append({folder, world.path(folder)});
    }
    EXPECT_EQ(run({"a/DATA 01", "b/data 01", "ABC Co., Ltd’s"}).okCount, 3);
    const QStringList names = namesIn(world.path("zips"));
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[0], "KV_ABC_Co.,_Ltd’s_20260520_120000.zip");

    // The clock has not moved, so packing b alone must write over b's own zip. A name worked out
    // from the packed folders alone could come out differently and change the listing.
    EXPECT_EQ(run({"b/data 01"}).okCount, 1);
    EXPECT_EQ(namesIn(world.path("zips")), names);
}

// On Linux a folder stands in the zip's way; under Wine, PowerShell exits with 0 and makes nothing.
TEST_F(ZipBackup, AFailedCompressionIsAFailureAndLeavesNothingBehind)
{
    put("A/ARMAS.DBF");
    // Thirty days old and past retention, but it is the last good zip of a company whose new
    // backup fails, so it must stay.
    put("zips/KV_A_20260101_000000.zip", noon.addDays(-30));
    const QString zip = world.path("zips/KV_A_20260520_120000.zip");
#ifndef _WIN32
    QDir().mkpath(zip);
#endif
    const BackupResult result = run({"A"});
    // Only the start is compared, since the detail in the parentheses depends on the platform's
    // tool.
    EXPECT_THAT(result.errors, ElementsAre(Holds("A: บีบอัด ZIP ไม่สำเร็จ (")));
    EXPECT_EQ(result.prunedCount, 0);
    // Only files are listed, so the folder placed at the zip's path on Linux does not count.
    EXPECT_THAT(QDir(world.path("zips")).entryList(QDir::Files), ElementsAre("KV_A_20260101_000000.zip"));
    EXPECT_TRUE(namesIn(world.environment.tempDir).isEmpty());
}

TEST(ZipScript, NoPathCanEndItsLiteral)
{
    // PowerShell accepts curly quotes as string delimiters as well, so each kind is doubled. The
    // %2 in the first path must survive too: chained arg() calls would put the second path there.
    EXPECT_THAT(zipFolderScript("C:\\it's %2", "D:\\‘x’.zip"),
                Holds("CreateFromDirectory('C:\\it''s %2', 'D:\\‘‘x’’.zip', "));
}

TEST(AutoBackup, IsDueAfterWholeHours)
{
    // Against 12:00 and an interval of 4 hours, 08:00:00 is exactly due and 08:00:01 is a second
    // short. A missing or unreadable time counts as due, a time in the future does not.
    const std::pair<const char *, bool> cases[] = {{"", true},
                                                   {"never", true},
                                                   {"2026-05-20 08:00:00", true},
                                                   {"2026-05-20 08:00:01", false},
                                                   {"2026-06-01 00:00:00", false}};
    for (const auto &[last, due] : cases)
        EXPECT_EQ(
            isBackupDue({.destDir = "D:", .autoBackupEnabled = true, .intervalHours = 4, .lastBackupAt = last}, noon),
            due)
            << last;
    EXPECT_FALSE(isBackupDue({.destDir = "D:"}, noon));
    EXPECT_FALSE(isBackupDue({.destDir = " ", .autoBackupEnabled = true}, noon));
}

TEST(LinePush, SendsTheExactRequestCutToTheLimit)
{
    ScriptedServer line;
    await(pushLineText(line.address(), " token ", "ก\nข", " U1 "));
    // The emoji takes two UTF-16 units, so the text has 5001. A cut at 5000 would split the pair;
    // the whole character is dropped and 4999 remain.
    await(pushLineText(line.address(), "token", QString(4999, 'x') + "😀", "U1"));
    // A blank recipient throws before anything is sent, which is why the server counts two
    // requests below.
    EXPECT_THROW(await(pushLineText(line.address(), "token", "text", "  ")), std::exception);

    ASSERT_EQ(line.requests.size(), 2);
    EXPECT_THAT(line.requests[0].head,
                testing::AllOf(Holds("POST /v2/bot/message/push "), Holds("Authorization: Bearer token\r\n")));
    EXPECT_EQ(line.requests[0].body, R"({"to":"U1","messages":[{"type":"text","text":"ก\nข"}]})");
    EXPECT_EQ(textOf(line.requests[1]), QString(4999, 'x'));
}

TEST(BackupPage, ADueBackupIsPackedAndReportedWhileTheTokenStaysSecret)
{
    SKIP_WITHOUT_LINUX_TOOLS();
    const QString token = "very-secret-channel-token";
    ScriptedServer line;
    AppDriver app;
    app.now = noon;
    app.environment.lineAddress = line.address();
    const QString company = app.connectSampleCompany();
    // Read before NOTES.TXT is added, so the comparison after unzipping also proves that the note
    // was not packed.
    const auto tables = filesIn(toFsPath(company));
    saveFile(company + "/NOTES.TXT", "not a table");

    app.open("backup_line");
    app.screenshot("backup_empty");
    app.click("สำรองข้อมูลทันที");
    EXPECT_EQ(app.status(), "กรุณาเลือกโฟลเดอร์ปลายทางสำหรับเก็บไฟล์สำรองก่อน");
    app.click("เลือกโฟลเดอร์", app.path("zips"));
    app.click("เปิดสำรองข้อมูลอัตโนมัติ");
    app.choose("ทุก 4 ชั่วโมง");
    app.type("Access Token", token);
    app.type("Target User ID", "U123");
    app.click("บันทึกค่า LINE OA");

    {
        // While this is held the shell counts as busy, and an automatic backup gives up without
        // even creating the folder. The scope's end releases it for the ticks below.
        const auto importing = app.shell().holdBusy();
        await(app.shell().backups()->runAutoBackup());
        EXPECT_FALSE(QDir(app.path("zips")).exists());
    }

    // The second tick meets a running backup, the third comes too early.
    app.shell().backups()->runAutoBackup();
    app.shell().backups()->runAutoBackup();
    EXPECT_FALSE(app.button("กำลังสำรองข้อมูลอัตโนมัติ")->isEnabled());
    settle();
    await(app.shell().backups()->runAutoBackup());
    ASSERT_EQ(line.requests.size(), 1);
    EXPECT_THAT(textOf(line.requests[0]),
                Holds("✅ Kavolin (Kavolin) — รายงาน Auto-Backup\nเวลา: 2026-05-20 12:00:00\nสำรองสำเร็จ: 1 บริษัท"));
    EXPECT_THAT(app.texts(), Holds("สำรองล่าสุด: 2026-05-20 12:00:00"));
    outputOf({"unzip", "-q", app.path("zips/KV_DATA01_20260520_120000.zip").toStdString(), "-d",
              app.path("unpacked").toStdString()});
    EXPECT_TRUE(filesIn(toFsPath(app.path("unpacked"))) == tables);

    app.click("ส่งการ์ดสรุปยอดภาษี");
    EXPECT_EQ(app.status(), "ส่งการ์ดสรุปยอดภาษีงวด 202605 เข้า LINE OA สำเร็จ!");
    EXPECT_THAT(textOf(line.requests.last()), Holds("ภ.พ.30"));

    // The reply echoes the token, so an error text passed on as it came would carry the secret
    // into the activity log.
    line.alwaysReply(401, "bad token " + token.toUtf8());
    app.click("ส่งข้อความทดสอบ LINE");
    EXPECT_THAT(app.status(), Holds("ส่งข้อความ LINE ไม่สำเร็จ: LINE OA API ตอบกลับ HTTP 401: bad token"));
    EXPECT_THAT(app.shell().activityLog().join(' '), Not(Holds(token)));
    for (QDirIterator files(app.environment.supportDir, QDir::Files); files.hasNext();)
        EXPECT_THAT(readFile(files.next()), Not(Holds(token.toUtf8())));
    // The token cannot be found as plain bytes in the support folder, yet loading the settings
    // still gives it back.
    EXPECT_EQ(loadSettings(app.environment.supportDir).backupLineConfig.lineChannelToken, token);

    // The remembered folder does not exist, so one company succeeds and one fails. A partial
    // success still has to show as an error.
    app.shell().applySettings([&](AppSettings &settings) { settings.rememberCompany(app.path("MOVED")); });
    app.click("สำรองข้อมูลทันที");
    EXPECT_TRUE(app.shell().statusIsError());
    EXPECT_THAT(app.status(), testing::AllOf(Holds("สำรองข้อมูล Express สำเร็จ 1 บริษัท"), Holds(" · ไม่สำเร็จ 1")));
    app.screenshot("backup_result", 1000);
}

TEST(BackupPage, WhatIsStoredDuringABackupOutlastsIt)
{
    AppDriver app;
    app.connectSampleCompany();
    const auto openPage = [&] { return std::make_shared<BackupLinePageState>(app.shell(), app.shell().backups()); };
    const auto left = openPage();
    left->destDir = app.path("old");
    // Started but not awaited, so the second page saves its values while this backup is under way.
    // If the backup wrote back the settings it began with, the new token and folder would be lost.
    auto backup = left->backupNow();

    const auto page = openPage();
    page->token = "new token";
    page->saveLineSettings();
    page->saveConfig(&BackupLineConfig::destDir, app.path("new"));
    await(std::move(backup));
    EXPECT_EQ(page->config().lineChannelToken, "new token");
    EXPECT_EQ(page->config().destDir, app.path("new"));
}
