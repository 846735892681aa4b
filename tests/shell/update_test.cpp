/*
 * Takes an update from the offer on the server to the replaced program, and through the ways it
 * can fail. The fixture points the program's path and process at harmless values, so a test that
 * really applies an update sets up its own process first. Packages are published on the test
 * server, while scripted servers give replies that it would not. After a failure the temporary
 * folder must be empty again. The last tests read the scripts that do the replacing and, on
 * Windows, run the launcher.
 */
#include "app/foundation/build_settings.h"
#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/platform/paths.h"
#include "app/shell/update/update_state.h"
#include "tests/app_support/app_driver.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/app_support/scripted_server.h"
#include "tests/support/files.h"

#include <QDirIterator>

using namespace kavolin;
using support::await;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

class Update : public testing::Test {
protected:
    Update()
    {
        // No test may replace the test program itself.
        app.environment.executable = programDir + "/program";
        // The script waits for this process to end. No running process is expected to have the
        // highest number there is.
        app.environment.processId = std::numeric_limits<int>::max();
    }

    void publish(const QString &version, const QStringList &options)
    {
        app.server.command(QStringList{"release", "publish", "--version", version} + options);
    }

    /// A zip with no entries.
    void publishEmptyPackage()
    {
        // The end record alone makes a valid archive: four bytes of signature, then zeros up to
        // its 22 bytes.
        saveFile(package, QByteArray("PK\5\6").leftJustified(22, '\0'));
        publish("3.0.0", {"--package", package});
    }

    // Call after publishing, with a single package on the server. The stored file is overwritten
    // with as many other bytes, so its size still fits and only the digest published earlier gives
    // it away.
    void damagePublishedPackage() const
    {
        const QString stored =
            QDirIterator(app.server.dataDir(), {"*.zip"}, QDir::Files, QDirIterator::Subdirectories).next();
        saveFile(stored, QByteArray(readFile(stored).size(), 'x'));
    }

    QStringList tempFiles() const
    {
        return QDir(app.environment.tempDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // Needs a logged-in window that shows the offer for 3.0.0. The program must go on running with
    // the offer still there. The status is dismissed at the end, or the wait in the next call
    // would be met by the old message.
    void expectFailure(const QString &reason)
    {
        app.click("มีอัปเดต v3.0.0");
        app.click("อัปเดตทันที");
        support::waitUntil([&] { return !app.status().isEmpty(); });
        EXPECT_EQ(app.status(), "อัปเดตอัตโนมัติไม่สำเร็จ: " + reason);
        EXPECT_THAT(app.texts(), Holds("กดเพื่ออัปเดต (1 คลิก)"));
        EXPECT_THAT(tempFiles(), IsEmpty());
        EXPECT_FALSE(app.programEnded);
        app.shell().dismissStatus();
    }

    // Must stay above the two paths: members are initialised in the order of their declaration,
    // and both paths ask the driver for its folder.
    support::AppDriver app;
    // Spaces, quotes, a dollar sign and Thai letters each have to reach the script unchanged.
    const QString programDir = app.path("โปรแกรม 'ของ' $ฉัน");
    const QString package = app.path("package.zip");
};

TEST_F(Update, ReplacesTheProgramOnceItHasEndedAndStartsTheNewOne)
{
    SKIP_WITHOUT_LINUX_TOOLS();
    const auto write = [](const QString &file, const char *bytes) { support::writeBytes(toFsPath(file), bytes); };
    write(programDir + "/data/app.so", "old");
    write(programDir + "/mine.txt", "kept");
    write(app.path("new/data/app.so"), "new");
    // The new program copies the library it finds next to it. The relative paths work only if it
    // is started in its own folder, and the move at the end makes the file appear complete.
    write(app.path("new/program"), "#!/bin/sh\ncp data/app.so seen && mv seen started-with\n");
    // The folder is passed as $0, so its name never becomes part of the command's text.
    support::outputOf({"sh", "-c", R"(cd "$0" && chmod +x program && /usr/bin/python3 -m zipfile -c ../package.zip *)",
                       app.path("new").toStdString()});
    publish("3.0.0", {"--package", package, "--notes", "นำเข้าเร็วขึ้น\nแก้ไขยอดภาษีหัก ณ ที่จ่าย"});

    // Plays the program that is to be replaced. It runs until endProgram kills it, so the script
    // really has something to wait for.
    QProcess running;
    running.start("sleep", {"600"});
    ASSERT_TRUE(running.waitForStarted());
    app.environment.processId = running.processId();
    app.environment.tempDir = app.path("it's temp");
    QDir().mkpath(app.environment.tempDir);
    // Called when the update is ready to be applied. The old file must still be in place here,
    // because files are replaced only after the program has ended.
    app.environment.endProgram = [&] {
        EXPECT_EQ(readFile(programDir + "/data/app.so"), "old");
        EXPECT_THAT(app.texts(), Holds("กำลังรีสตาร์ตโปรแกรมเพื่อติดตั้งอัปเดต..."));
        app.screenshot("update_progress");
        running.kill();
        app.programEnded = true;
    };

    app.logIn();
    app.screenshot("update_banner");
    app.click("มีอัปเดต v3.0.0");
    // Putting the update off must not have downloaded anything.
    app.click("ไว้ทีหลัง");
    EXPECT_THAT(tempFiles(), IsEmpty());

    app.click("v" + appVersion());
    EXPECT_THAT(app.texts(), Holds("นำเข้าเร็วขึ้น"));
    app.screenshot("update_confirm");
    app.press("อัปเดตทันที");
    // The script works on after the program has ended, so the test waits for its two last traces:
    // the file written by the new program, and a temporary folder with nothing left but the log.
    support::waitUntil([&] { return QFile::exists(programDir + "/started-with") && tempFiles().size() == 1; });

    EXPECT_TRUE(app.programEnded);
    EXPECT_EQ(readFile(programDir + "/started-with"), "new");
    // Files that the package does not contain stay as they were.
    EXPECT_EQ(readFile(programDir + "/mine.txt"), "kept");
    const QString log = readFile(app.environment.tempDir + "/kavolin_update.log");
    EXPECT_THAT(log, Holds("] Files extracted and copied OK\n"));
    EXPECT_THAT(log, Holds("] Relaunched " + app.environment.executable));
}

TEST_F(Update, AFailureLeavesNothingBehindAndCanBeTriedAgain)
{
    publishEmptyPackage();
    app.logIn();
    damagePublishedPackage();
    expectFailure("ไฟล์อัปเดตไม่สมบูรณ์ (SHA-256 ไม่ตรงกัน) กรุณาลองอัปเดตใหม่อีกครั้ง");

    // The second attempt gets a different reason, which shows that the first failure has not
    // blocked the button.
    app.server.command({"user", "disable", "--email", app.server.email});
    expectFailure("การเข้าสู่ระบบหมดอายุ กรุณาเข้าสู่ระบบใหม่ก่อนอัปเดต");
}

TEST_F(Update, TheVersionLineFindsAnyOtherVersionAndTheBannerOpensItsPage)
{
    // The running version is offered as the latest one, so no banner may appear.
    publish(appVersion(), {"--download-url", "https://example.com/old"});
    app.logIn();
    EXPECT_THAT(app.texts(), Not(Holds("มีอัปเดต")));

    // Any version other than the running one counts as an offer; the numbers are not compared for
    // which is higher.
    publish("2.13.5", {"--download-url", "https://example.com/get"});
    app.click("v" + appVersion());
    // Pressing the version line again still opens no page. Only the banner does.
    app.click("v" + appVersion());
    EXPECT_THAT(app.texts(), Holds("กดเพื่อดาวน์โหลด"));
    EXPECT_THAT(app.openedPages, IsEmpty());
    app.click("มีอัปเดต v2.13.5");
    EXPECT_THAT(app.openedPages, ElementsAre("https://example.com/get"));
}

TEST_F(Update, AnOfferWithoutAUsablePackageOrWebPageStartsNothing)
{
    support::ScriptedServer server;
    const auto shell =
        std::make_shared<ShellState>(app.environment, std::make_shared<ApiClient>(server.address()), UserAccount());
    UpdateState &state = *shell->updates();
    // Has the server reply with the given members, then checks and opens the offer in one go, as
    // pressing the banner would.
    const auto open = [&](const QByteArray &members) {
        server.alwaysReply(200, R"({"latest_version": " 9.0 ", )" + members + "}");
        await(state.checkForUpdate());
        await(state.openUpdate({}));
    };

    // The text "true" is not the value true, so there is no package, and "httpd.exe" merely begins
    // like a web address.
    open(R"("package_available": "true", "download_url": "httpd.exe")");
    open(R"("download_url": "file:///C:/Windows/System32/calc.exe")");
    // The spaces around the version in the reply are gone.
    EXPECT_EQ(state.offer()->latestVersion, "9.0");
    EXPECT_THAT(app.openedPages, IsEmpty());
    EXPECT_EQ(shell->statusMessage(), "");

    // A package is promised without an address for it, and this time the user is told.
    open(R"("package_available": true)");
    EXPECT_EQ(shell->statusMessage(), "ยังไม่พบไฟล์อัปเดตบนเซิร์ฟเวอร์ กรุณาดาวน์โหลดผ่านหน้าเว็บแทน");
}

TEST_F(Update, APackageIsNeverAppliedUnchecked)
{
    publishEmptyPackage();
    app.logIn();
    damagePublishedPackage();
    support::ScriptedServer scripted;
    // Returns the message of the error, or an empty string if the update went through, which none
    // of the checks below would accept. The offer's digest is a single space, which has to count
    // as none.
    const auto failureOf = [&](const QString &url) {
        try {
            await(downloadAndApplyUpdate(
                {url, app.shell().api().token(), " ", app.shell().api().baseUrl()},
                {app.environment.tempDir, 1, app.environment.executable, app.environment.processId},
                [](const UpdateProgress &) {}));
        } catch (const Error &error) {
            return error.message();
        }
        return QString();
    };

    // The digest comes from the reply's header when the offer has none.
    EXPECT_THAT(failureOf(app.shell().updates()->offer()->packageUrl), Holds("SHA-256 ไม่ตรงกัน"));
    // This reply names no digest either, so there is nothing to compare with and the package is
    // refused.
    EXPECT_THAT(failureOf(scripted.address()), Holds("ไม่ได้ระบุค่า SHA-256"));
    scripted.alwaysReply(404, "");
    EXPECT_EQ(failureOf(scripted.address()), "ดาวน์โหลดไฟล์อัปเดตไม่สำเร็จ (HTTP 404)");
    EXPECT_THAT(failureOf("http://127.0.0.1:1"), Holds("ดาวน์โหลดไฟล์อัปเดตไม่สำเร็จ"));
    EXPECT_THAT(tempFiles(), IsEmpty());
}

TEST_F(Update, TheTokenGoesOnlyToTheServerAndNothingComesUnencryptedFromAnotherMachine)
{
    support::ScriptedServer own;
    support::ScriptedServer other;
    // The outcome of the first two downloads is ignored, as only the requests that the servers
    // received matter there.
    const auto download = [&](const QString &url) {
        try {
            await(downloadAndApplyUpdate(
                {url, "secret", "", own.address() + "/api/v1"},
                {app.environment.tempDir, 1, app.environment.executable, app.environment.processId},
                [](const UpdateProgress &) {}));
        } catch (const Error &error) {
            return error.message();
        }
        return QString();
    };
    // Collects the heads of all requests a server got. Matching the list as a whole also shows
    // that there was exactly one.
    const auto heads = [](const support::ScriptedServer &server) {
        QList<QByteArray> heads;
        for (const support::ScriptedServer::Request &request : server.requests)
            heads << request.head;
        return heads;
    };

    download(own.address() + "/app/packages/1.zip");
    // The other server is on this machine too, so it may be asked without encryption, but it must
    // not see the token.
    download(other.address() + "/1.zip");
    EXPECT_THAT(heads(own), ElementsAre(Holds("Authorization: Bearer secret")));
    EXPECT_THAT(heads(other), ElementsAre(Not(Holds("Authorization"))));

    // The scheme in capitals and the port written out must not get round the check, and a file
    // address is refused as well.
    for (const char *url : {"http://192.0.2.1/1.zip", "HTTP://files.example.com:80/1.zip", "file:///etc/hostname"})
        EXPECT_THAT(download(url), Holds("ไม่ปลอดภัย")) << url;
    EXPECT_THAT(tempFiles(), IsEmpty());
}

TEST(ApplyScript, WindowsReadsEveryPathAsItIs)
{
    const auto in = [](const QString &temp) { return UpdateRun{temp, 17, "/app/morvane_desktop.exe", 42}; };
    // The UTF-8 byte order mark. Without it, Windows PowerShell reads a script in the system's
    // code page and garbles Thai paths. A script with a plain path goes without, as its very first
    // characters show.
    const QByteArray mark = "\xEF\xBB\xBF";

    EXPECT_TRUE(
        powerShellApplyScript(in("/plain")).startsWith("$ErrorActionPreference = 'Continue'\n$programId = 42\n"));
    EXPECT_THAT(launcherScript(in("/plain")),
                Holds((" -File \"" + joinPath("/plain", "kavolin_apply_update_17.ps1") + "\"\r\ndel ").toUtf8()));

    const QByteArray script = powerShellApplyScript(in("/สมชาย's ‘a’ ‚b‛ %3"));
    EXPECT_TRUE(script.startsWith(mark));
    // PowerShell takes curly single quotes for straight ones, so each of them would end the quoted
    // path and has to be doubled. The percent sign means nothing there and stays as it is.
    EXPECT_THAT(script, Holds("สมชาย''s ‘‘a’’ ‚‚b‛‛ %3"));
    // In a batch file, Thai letters depend on the code page and a percent sign can start a
    // variable. For such folders the launcher uses %~dp0, its own folder, instead of writing the
    // path out.
    for (const char *temp : {"/สมชาย", "/100%"}) {
        EXPECT_TRUE(launcherScript(in(temp)).startsWith("@echo off\r\n"));
        EXPECT_THAT(launcherScript(in(temp)), Holds(R"(-File "%~dp0kavolin_apply_update_17.ps1")"));
    }
}

#ifdef _WIN32
TEST_F(Update, TheLauncherRunsAndRemovesItselfWhateverItsFolderIsCalled)
{
    // The second name has an ampersand and brackets, which mean something to cmd outside quotes.
    for (const char *name : {"plain temp", "สมชาย & ลูก (บัญชี)"}) {
        const UpdateRun run{app.path(name), 17, app.environment.executable, app.environment.processId};
        QDir().mkpath(run.tempDir);
        startApplyScript(run);
        // The launcher deletes itself as its last step, so once its file is gone it has run to the
        // end.
        support::waitUntil([&] { return !QFile::exists(run.file("launch_update", "cmd")); }, name);
    }
}
#endif

} // namespace
