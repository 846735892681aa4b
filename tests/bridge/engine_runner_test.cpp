/*
 * Runs the engine on companies made in a temporary world and checks what its caller gets back,
 * then checks the reading of replies on plain text without starting anything. A runner test makes
 * a world, builds a runner on that world's environment, starts a job and awaits it, which keeps
 * the event loop turning until the answer is there. Failures reach the caller in two ways, as a
 * reply that starts with ERR| or as an exception, and the tests fix which one applies. The tests
 * that need a shell or Unix file permissions are left out on Windows.
 */
#include "app/company/restore/restore_points.h"
#include "app/engine/engine_runner.h"
#include "app/engine/job_usage.h"
#include "app/engine/scan.h"
#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/platform/processes.h"
#include "tests/app_support/event_loop.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/app_support/test_environment.h"

#include <QProcess>

using namespace kavolin;
using namespace support;

TEST(EngineRunner, OverlappingJobsOfOneMillisecondKeepTheirFilesApart)
{
    TestEnvironment world;
    // Fixes the world's clock at one moment, so both jobs below start in the same millisecond.
    // Names for their files that rest on the time alone would collide.
    world.now = QDateTime::currentDateTime();
    EngineRunner engine(locateEngineExecutable(world.environment.programDir), world.environment);
    QStringList events;
    engine.telemetryHook = [&](const UsageEvent &event) { events << event.action + (event.ok ? " ok" : " failed"); };

    const QString full = world.makeCompany("เต็ม");
    const QString empty = world.makeCompany("empty", 0);
    // Both scans are started before either is awaited, so they really overlap. If their files were
    // mixed up, the empty company would report the sales of the full one, or the other way round.
    auto first = engine.scanCompany(full);
    auto second = engine.scanCompany(empty);
    EXPECT_GT(await(std::move(first)).salesDocCount, 0);
    EXPECT_EQ(await(std::move(second)).salesDocCount, 0);

    EXPECT_THAT([&] { await(engine.scanCompany(world.path("none"))); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("สแกนโฟลเดอร์ Express ไม่สำเร็จ: ERR|")));
    // A line break in a value must not start a line of its own, which here would name another folder.
    EXPECT_EQ(await(engine.exportData(full, {.mode = "EXPORT_VAT", .target = "x\r\nDATADIR|" + empty})),
              await(engine.exportData(full, {.mode = "EXPORT_VAT"})));
    // One event comes for each run, in the order in which they ended, and the failed scan is
    // reported as well. The temporary folder must be empty afterwards, even after the failure.
    EXPECT_EQ(events, (QStringList{"scan ok", "scan ok", "scan failed", "export ok", "export ok"}));
    EXPECT_TRUE(QDir(world.environment.tempDir).isEmpty());
}

TEST(EngineRunner, AMissingEngineRunsNothing)
{
    const TestEnvironment world;
    EngineRunner engine(world.path("none"), world.environment);
    engine.telemetryHook = [](const UsageEvent &) { FAIL(); };
    // An engine that is not there gives an ERR reply and no exception, and since nothing ran, no
    // usage event is sent.
    EXPECT_THAT(await(engine.runJob({"MODE|SCAN"})).text, Holds("ERR|ไม่พบไฟล์ morvane_engine"));
}

#ifndef _WIN32
TEST(EngineRunner, AnEngineThatCannotStartIsNamedInThai)
{
    const TestEnvironment world;
    // This file exists, so the check for a missing engine passes and the failure comes only when
    // the system tries to start it. That case throws instead of giving a reply.
    saveFile(world.path("morvane_engine.exe"), "not a program");
    EngineRunner engine(world.path("morvane_engine.exe"), world.environment);
    EXPECT_THAT([&] { await(engine.runJob({"MODE|SCAN"})); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::EndsWith("ไม่ได้ (ไม่พบโปรแกรม หรือไม่มีสิทธิ์เปิดโปรแกรมนี้ หรือโปรแกรมป้องกันไวรัสกันไว้)")));
}

TEST(EngineRunner, ClosingTheAppLetsARunningJobFinish)
{
    // This style starts the test program afresh for the child process instead of only forking it,
    // which matters where threads may already be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto finishes = [] {
        const TestEnvironment world;
        // With sh -c, the argument after the script becomes $0, so the path needs no quoting of
        // its own in the script. The file appears only after 0.3 seconds, when the process object
        // has already been deleted.
        runProgram("/bin/sh", {"-c", "sleep 0.3; touch \"$0\"", world.path("done")});
        // A plain QProcess kills its program when it is destroyed, and then the file would never
        // appear. It can exist on the next line only if the deletion let the program finish.
        delete qApp->findChild<QProcess *>(); // As the application does when it ends.
        return QFile::exists(world.path("done"));
    };
    // std::_Exit ends the child at once with the result as its exit code and runs no exit handlers
    // or static destructors.
    EXPECT_EXIT(std::_Exit(finishes() ? 0 : 1), testing::ExitedWithCode(0), "");
}
TEST(EngineRunner, AReplyThatCannotBeWrittenAfterTheCommitSaysThatTheBillsMayBeSaved)
{
    TestEnvironment world;
    const QString company = world.makeCompany("DATA01", 0);
    const QStringList journal = {"JOB_START",
                                 "MODE|GL_COMMIT",
                                 "DATADIR|" + company,
                                 "BACKUP|NONE",
                                 "VOUCHER|",
                                 "JNLTYP|00",
                                 "PREFIX|JV",
                                 "DOCDAT|20270105",
                                 "DESCRP|ค่าน้ำมัน",
                                 "NETAMT|100.00",
                                 "LINE|5200-02|1-01|ค่าน้ำมันรถ|0|100.00",
                                 "LINE|1111-00|||1|100.00",
                                 "JOB_END"};
    // In the way of the results, a folder lets them be written, but not put under their name.
    const QString inTheWay = world.path("results");
    // The folder inside makes the obstacle non-empty, so a rename cannot simply replace it.
    QDir().mkpath(inTheWay + "/in the way");
    struct Case {
        const char *what;
        bool replyInTheWay;
        QString outFile;
    };
    const Case cases[] = {
        {"the reply", true, world.path("out.txt")},
        {"the batch's results", false, inTheWay},
        {"both", true, inTheWay},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        // The real engine, with the path of its reply taken by a folder.
        const QString wrapper = world.path("engine.sh");
        // The second argument is the path where the engine would write its reply. Making a folder
        // there first blocks that file, and exec then hands over to the engine with all arguments
        // unchanged. For the case without this obstacle the line stays empty.
        saveFile(wrapper, QString("#!/bin/sh\n%1\nexec \"%2\" \"$@\"\n")
                              .arg(test.replyInTheWay ? "mkdir -p \"$2\"" : "",
                                   locateEngineExecutable(world.environment.programDir))
                              .toUtf8());
        QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EngineRunner engine(wrapper, world.environment);
        // Each round commits to the same company and leaves a restore point, so the count is taken
        // anew and must grow by exactly one.
        const qsizetype pointsBefore = listRestorePoints(company).size();

        const EngineResult result = await(engine.runJob(
            QStringList{"MODE|BATCH", "DATADIR|" + company, "OUTFILE|" + test.outFile, "BACKUP_TABLES|"} + journal));
        const QList<RestorePoint> points = listRestorePoints(company);
        ASSERT_EQ(points.size(), pointsBefore + 1);
        EXPECT_FALSE(result.ok);
        EXPECT_THAT(result.text, Holds("ERR|IO_ERROR|"));
        EXPECT_THAT(result.text, Holds("รายการอาจถูกบันทึกไปแล้ว"));
        // The bills may already be in the books, so the message has to name the restore point with
        // which the user can go back.
        EXPECT_THAT(result.text, Holds(points.first().name));
        // The user sees the text from the third part on, without ERR and IO_ERROR.
        EXPECT_EQ(friendlyEngineError(result.text), result.text.section('|', 2));
    }
    // Where nothing was committed, the failure is plain.
    EngineRunner engine(world.path("engine.sh"), world.environment);
    const EngineResult trial =
        await(engine.runJob(QStringList{"MODE|BATCH", "DATADIR|" + company, "OUTFILE|" + world.path("out.txt"),
                                        "TRIAL|Y", "BACKUP_TABLES|"} +
                            journal));
    EXPECT_THAT(trial.text, Holds("ERR|Engine exited (2) without output"));
}
#endif

TEST(EngineReply, GivesValuesAndAUsageEventWithoutCompanyData)
{
    // A part is split at its first equals sign, so A gets "1=2". The parts "=x" and "y" have no
    // name or no value and are dropped.
    const auto reply = EngineResult::fromReply("ok|=x|y|A=1=2|ROWS=many");
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.values, (QMap<QString, QString>{{"A", "1=2"}, {"ROWS", "many"}}));

    // The first MODE only says that this is a batch, so the module comes from the second. The row
    // count of 2 comes from the LINE entries, since ROWS holds no number, and the two leading
    // backslashes mark a network path.
    const QStringList job{"MODE|BATCH", "DATADIR|\\\\nas\\DATA01", "MODE|SALES_COMMIT", "LINE|a", "LINE|b"};
    const UsageEvent usage = usageOfJob(job, reply, 5);
    EXPECT_EQ(std::tuple(usage.module, usage.action, usage.rowCount, usage.isNetworkPath),
              std::tuple("SALES_COMMIT", "import", 2, true));
    // Only a code made of plain capitals goes into the event, with the number joined on for
    // VFP_ERR. Free text, which may name a customer, is replaced by ENGINE_ERR.
    for (const auto &[text, code] : {std::pair{"ERR|VFP_ERR 1705 denied", "VFP_ERR_1705"},
                                     {"ERR|NO_BOOK|x", "NO_BOOK"},
                                     {"ERR|ไม่พบลูกค้า ก", "ENGINE_ERR"},
                                     {"ERR", ""}})
        EXPECT_EQ(usageOfJob(job, EngineResult::fromReply(text), 0).errorCode, code);
}

TEST(EngineReply, IsPutToTheUserAsItsReasonAlone)
{
    // Only the first "Error:" is taken off, because a later one belongs to the message. What
    // stands before ERR| is kept, as it tells which action failed, and a reason without a code is
    // shown whole.
    const std::pair<QString, QString> cases[] = {
        {"Error:  a Error: b ", "a Error: b"},
        {"ERR|WRONG_PARTY|บิลเลขที่ \"IV1\" เป็นของลูกค้า", "บิลเลขที่ \"IV1\" เป็นของลูกค้า"},
        {"ส่งออกข้อมูลไม่สำเร็จ: ERR|TABLE_NOT_FOUND|ไม่พบตาราง ARTRN", "ส่งออกข้อมูลไม่สำเร็จ: ไม่พบตาราง ARTRN"},
        {"ERR|ไม่พบลูกค้า ก", "ไม่พบลูกค้า ก"},
    };
    for (const auto &[text, shown] : cases)
        EXPECT_EQ(friendlyEngineError(Error(text)), shown);
    EXPECT_EQ(friendlyEngineError(QString("Exception: ERR|SETUP_IN_USE|มีเอกสารแล้ว")), "มีเอกสารแล้ว");
}

TEST(EngineReply, ALockBecomesARequestToTryAgain)
{
    // A lock is recognised in any case, and by the Visual FoxPro wording too. The original text
    // stays in brackets: in the second case the error number and wording go, and the action and
    // the table ARTRN remain.
    EXPECT_THAT(friendlyEngineError(Error("ERR|cannot rlock")), Holds("แล้วกดลองใหม่ครับ (cannot rlock)"));
    EXPECT_THAT(friendlyEngineError(Error("บันทึกไม่สำเร็จ: ERR|VFP_ERR 108 FILE IS IN USE BY ANOTHER USER|ARTRN")),
                Holds("แล้วกดลองใหม่ครับ (บันทึกไม่สำเร็จ: ARTRN)"));
}

TEST(Scan, SkipsWhatItDoesNotKnow)
{
    // The first BOOK has too few parts and is skipped, while the extra part of the second does no
    // harm. "ARMAS=1=2" is no number, so the count stays 3, and a width of 0 does not replace the
    // 10. Samples are trimmed, and those without a value or a name are dropped.
    const ScanResult scan = parseScanOutput(
        "prd|1|2|3|4\r\nBOOK|IV|IV|short|1\nBOOK|IV|IV|ขาย|7|1|more\r\n\r\nSTAT|ARMAS=3|ARMAS=1=2|STMAS=x\n"
        "SCHEMA|T|CUSCOD|C|10\nSCHEMA|T|cuscod|C|0\nSAMPLE|cuscod= C1 |DEPCOD= |=x");
    // The fields not named here have their defaults, so the comparison also proves that the
    // skipped lines left nothing behind.
    EXPECT_EQ(scan, (ScanResult{.books = {{"IV", "IV", "ขาย", "7", "1"}},
                                .customerCount = 3,
                                .fieldLimits = {{"cuscod", 10}},
                                .sampleValues = {{"CUSCOD", "C1"}}}));
}
