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
    world.now = QDateTime::currentDateTime();
    EngineRunner engine(locateEngineExecutable(world.environment.programDir), world.environment);
    QStringList events;
    engine.telemetryHook = [&](const UsageEvent &event) { events << event.action + (event.ok ? " ok" : " failed"); };

    const QString full = world.makeCompany("เต็ม");
    const QString empty = world.makeCompany("empty", 0);
    auto first = engine.scanCompany(full);
    auto second = engine.scanCompany(empty);
    EXPECT_GT(await(std::move(first)).salesDocCount, 0);
    EXPECT_EQ(await(std::move(second)).salesDocCount, 0);

    EXPECT_THAT([&] { await(engine.scanCompany(world.path("none"))); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("สแกนโฟลเดอร์ Express ไม่สำเร็จ: ERR|")));
    // A line break in a value must not start a line of its own, which here would name another folder.
    EXPECT_EQ(await(engine.exportData(full, {.mode = "EXPORT_VAT", .target = "x\r\nDATADIR|" + empty})),
              await(engine.exportData(full, {.mode = "EXPORT_VAT"})));
    EXPECT_EQ(events, (QStringList{"scan ok", "scan ok", "scan failed", "export ok", "export ok"}));
    EXPECT_TRUE(QDir(world.environment.tempDir).isEmpty());
}

TEST(EngineRunner, AMissingEngineRunsNothing)
{
    const TestEnvironment world;
    EngineRunner engine(world.path("none"), world.environment);
    engine.telemetryHook = [](const UsageEvent &) { FAIL(); };
    EXPECT_THAT(await(engine.runJob({"MODE|SCAN"})).text, Holds("ERR|ไม่พบไฟล์ morvane_engine"));
}

#ifndef _WIN32
TEST(EngineRunner, AnEngineThatCannotStartIsNamedInThai)
{
    const TestEnvironment world;
    saveFile(world.path("morvane_engine.exe"), "not a program");
    EngineRunner engine(world.path("morvane_engine.exe"), world.environment);
    EXPECT_THAT([&] { await(engine.runJob({"MODE|SCAN"})); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::EndsWith("ไม่ได้ (ไม่พบโปรแกรม หรือไม่มีสิทธิ์เปิดโปรแกรมนี้ หรือโปรแกรมป้องกันไวรัสกันไว้)")));
}

TEST(EngineRunner, ClosingTheAppLetsARunningJobFinish)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto finishes = [] {
        const TestEnvironment world;
        runProgram("/bin/sh", {"-c", "sleep 0.3; touch \"$0\"", world.path("done")});
        delete qApp->findChild<QProcess *>(); // As the application does when it ends.
        return QFile::exists(world.path("done"));
    };
    EXPECT_EXIT(std::_Exit(finishes() ? 0 : 1), testing::ExitedWithCode(0), "");
}
#endif

TEST(EngineReply, GivesValuesAndAUsageEventWithoutCompanyData)
{
    const auto reply = EngineResult::fromReply("ok|=x|y|A=1=2|ROWS=many");
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.values, (QMap<QString, QString>{{"A", "1=2"}, {"ROWS", "many"}}));

    const QStringList job{"MODE|BATCH", "DATADIR|\\\\nas\\DATA01", "MODE|SALES_COMMIT", "LINE|a", "LINE|b"};
    const UsageEvent usage = usageOfJob(job, reply, 5);
    EXPECT_EQ(std::tuple(usage.module, usage.action, usage.rowCount, usage.isNetworkPath),
              std::tuple("SALES_COMMIT", "import", 2, true));
    for (const auto &[text, code] : {std::pair{"ERR|VFP_ERR 1705 denied", "VFP_ERR_1705"},
                                     {"ERR|NO_BOOK|x", "NO_BOOK"},
                                     {"ERR|ไม่พบลูกค้า ก", "ENGINE_ERR"},
                                     {"ERR", ""}})
        EXPECT_EQ(usageOfJob(job, EngineResult::fromReply(text), 0).errorCode, code);
}

TEST(EngineReply, IsPutToTheUserAsItsReasonAlone)
{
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
    EXPECT_THAT(friendlyEngineError(Error("ERR|cannot rlock")), Holds("แล้วกดลองใหม่ครับ (cannot rlock)"));
    EXPECT_THAT(friendlyEngineError(Error("บันทึกไม่สำเร็จ: ERR|VFP_ERR 108 FILE IS IN USE BY ANOTHER USER|ARTRN")),
                Holds("แล้วกดลองใหม่ครับ (บันทึกไม่สำเร็จ: ARTRN)"));
}

TEST(Scan, SkipsWhatItDoesNotKnow)
{
    const ScanResult scan = parseScanOutput(
        "prd|1|2|3|4\r\nBOOK|IV|IV|short|1\nBOOK|IV|IV|ขาย|7|1|more\r\n\r\nSTAT|ARMAS=3|ARMAS=1=2|STMAS=x\n"
        "SCHEMA|T|CUSCOD|C|10\nSCHEMA|T|cuscod|C|0\nSAMPLE|cuscod= C1 |DEPCOD= |=x");
    EXPECT_EQ(scan, (ScanResult{.books = {{"IV", "IV", "ขาย", "7", "1"}},
                                .customerCount = 3,
                                .fieldLimits = {{"cuscod", 10}},
                                .sampleValues = {{"CUSCOD", "C1"}}}));
}
