/*
 * Works the health check and the tax risk radar as a user would, from a button to the status line,
 * the texts on the screen and the exported workbooks. Health results and firm summaries are kept
 * in the shell under the key of the company's folder, so a test can plant one there, or change
 * company and come back. The clock stands at 31 December 2026, which fixes the ages in days and
 * the dates in file names.
 */
#include "tests/health/year_end_app.h"

#include <QTableView>

using HealthPage = YearEndApp;

TEST_F(HealthPage, AsksForAFolderThenFindsWhatWasPlanted)
{
    app.logIn();
    app.open("health_check");
    app.screenshot("health_no_folder");
    app.click("เริ่มตรวจสุขภาพ");
    EXPECT_EQ(app.status(), "กรุณาเลือกโฟลเดอร์บริษัท Express ก่อนเริ่มตรวจ");

    const QString folder = app.makeCompany();
    app.click("เลือกโฟลเดอร์ Express ตอนนี้", folder);
    EXPECT_FALSE(app.shows("ยังไม่ได้เชื่อมต่อโฟลเดอร์บริษัท"));
    app.click("เริ่มตรวจสุขภาพ");
    EXPECT_EQ(app.status(), "ตรวจสุขภาพข้อมูลเสร็จสิ้น — คะแนน 57/100 (พบ 14 รายการ)");
    EXPECT_TRUE(app.shell().healthCheckDone());
    EXPECT_THAT(app.texts(), Holds("| -3.00"));
    app.screenshot("health_stock");
    app.click("เลขผู้เสียภาษีผิด");
    EXPECT_THAT(app.texts(), Holds("ฟ้าใสดีไซน์ จำกัด | 0105559012 |"));
    app.screenshot("health_tax_ids", 960);
    app.click("ภาษีซื้อค้างดึง");
    EXPECT_THAT(app.texts(),
                AllOf(Holds("MM-6904-031 | 20/04/2569"), Holds("12,000.00 | 840.00"), Holds("VAT 1,519.00 บ.")));

    // The damage comes after a good check, so that the rows of that check can be seen to outlast
    // the failed one.
    damage(folder);
    app.click("เริ่มตรวจสุขภาพ");
    EXPECT_THAT(app.status(), Holds("ตรวจสุขภาพไม่สำเร็จ: ตรวจสุขภาพฐานข้อมูล Express ไม่สำเร็จ: ตาราง ISVAT เสียหาย"));
    EXPECT_THAT(app.texts(), Holds("MM-6904-031"));
    EXPECT_THAT(leftovers(), IsEmpty());
}

TEST_F(HealthPage, AResultStaysWithItsOwnCompany)
{
    const QString clean = app.connectSampleCompany("CLEAN", 0);
    app.open("health_check");
    app.press("เริ่มตรวจสุขภาพ");
    // The company is changed right after the button is pressed. The first company's result must
    // not show up under the other one, but must be there when its own folder is connected again.
    app.connectSampleCompany("OTHER", 0);
    EXPECT_THAT(app.texts(), Holds("กดปุ่ม \"เริ่มตรวจสุขภาพ\" ด้านบน"));

    app.connect(clean);
    EXPECT_THAT(app.texts(), AllOf(Holds("100\nคะแนน"), Holds("รายการสต๊อกสินค้าติดลบ — ไม่พบปัญหา")));
    app.screenshot("health_clean");

    app.click("ความเสี่ยงภาษีก่อนยื่น");
    app.press("สแกนความเสี่ยงภาษี");
    app.open("company");
    EXPECT_THAT(app.status(), Holds("คะแนนปลอดภัย 100/100 (พบ 0 ประเด็น)"));
}

TEST_F(HealthPage, StartsByItselfFromTheDashboardUnlessItHasAResult)
{
    const QString folder = app.connectSampleCompany();
    // A firm summary planted under the folder's key gives the page its figures, such as VAT
    // 1,519.00, before the check itself has finished.
    app.shell().taxTools().firmSummaries[folderKey(folder)] = await(app.shell().engine().firmSummary(folder, "202612"));
    app.shell().openCompany(folder, "health_check");
    EXPECT_THAT(app.texts(),
                AllOf(Holds("กำลังสแกน..."), Holds("กำลังดึงรายละเอียดทีละรายการ — บริษัท"), Holds("VAT 1,519.00 บ.")));
    settle();
    EXPECT_THAT(app.status(), Holds("ตรวจสุขภาพข้อมูลเสร็จสิ้น"));

    app.open("company");
    // With the old status gone, an empty status line after settle() shows that opening the page
    // again started no second check.
    app.shell().dismissStatus();
    app.shell().openCompany(folder, "health_check");
    settle();
    EXPECT_EQ(app.status(), "");
    EXPECT_THAT(app.texts(), Holds("พบทั้งหมด"));
}

TEST_F(HealthPage, TheRadarShowsEachMonthsOwnResult)
{
    const QString folder = app.connectSampleCompany();
    app.open("health_check");
    app.click("ความเสี่ยงภาษีก่อนยื่น");
    app.screenshot("radar_empty");
    app.press("สแกนความเสี่ยงภาษี");
    app.press("สุขภาพข้อมูล (4 จุด)");
    EXPECT_FALSE(app.shows("กำลังตรวจสุขภาพข้อมูล"));
    app.press("ความเสี่ยงภาษีก่อนยื่น");
    // The scan was started for December. Its end is announced while January is chosen, but January
    // has no result of its own, so there is nothing to export.
    app.choose("มกราคม");
    EXPECT_THAT(app.status(), Holds("สแกนความเสี่ยงภาษีเสร็จสิ้น"));
    EXPECT_FALSE(app.button("ส่งออก Excel"));
    EXPECT_FALSE(app.shell().healthCheckDone());

    app.choose("ธันวาคม");
    EXPECT_THAT(app.texts(),
                AllOf(Holds("งวด ธันวาคม 2569"), Holds("2 วัน"), Holds("1 กลุ่ม"), Holds("ใกล้หมด 1 / เกิน 6 ด. 1")));
    app.click("ภาษีซื้อ ≥ 150 วัน");
    // From 20 April to 31 December 2026 is 255 days, past the limit of 180. An age of 164 days
    // lies between 150 and 180, so that invoice is only close to the limit.
    EXPECT_THAT(app.texts(), AllOf(Holds("840.00 | 255 | เกิน 6 เดือน"), Holds("455.00 | 164 | ใกล้หมดอายุ")));
    app.screenshot("radar_ageing", 960);
    app.click("ไม่หักภาษี");
    EXPECT_THAT(app.texts(), Holds("MM-6912-102 | 8,500.00 | 9,095.00"));
    app.screenshot("radar_expenses", 960);

    damage(folder);
    app.click("สแกนความเสี่ยงภาษี");
    EXPECT_THAT(app.status(), Holds("สแกนความเสี่ยงภาษีไม่สำเร็จ: สแกน Tax Audit Risk Radar ไม่สำเร็จ: ตาราง GLJNLIT เสียหาย"));
    EXPECT_THAT(await(app.shell().engine().firmSummary(folder, "202612")).error, Optional(Holds("ERR|")));
}

TEST_F(HealthPage, TheWorkbooksHoldEveryRowWhereTheScreenStopsAt100)
{
    SKIP_WITHOUT_LINUX_TOOLS();
    const QString folder = app.connectSampleCompany();
    // A planted result of 250 rows, dated one day before app.now: the workbook must give the day
    // of the check, 30 December, while the file name has the current day, 31 December.
    app.shell().taxTools().healthResults[folderKey(folder)] =
        std::make_shared<HealthCheckResult>(parseHealthCheckOutput(
            QString("UNPOSTED_GL|ขาย|001|20260507|C1|1070.5\n").repeated(250) + "SUMMARY|UNPOSTED_GL=250",
            app.now.addDays(-1)));
    app.open("health_check");
    app.click("บิลยังไม่ลงบัญชี");
    EXPECT_EQ(app.shown<QTableView>().at(0)->model()->rowCount(), 100);
    EXPECT_THAT(app.texts(), Holds("เพื่อดูทั้งหมด 250 รายการ"));

    app.click("ส่งออก Excel", app.path("missing/health.xlsx"));
    EXPECT_THAT(app.status(), Holds("ส่งออก Excel ไม่สำเร็จ: "));
    app.click("ส่งออก Excel", app.path("health.xlsx"));
    EXPECT_EQ(app.dialogs->asked.last().fileName, "ExpressHealthCheck_2026-12-31.xlsx");
    const auto health = readWorkbook(toFsPath(app.path("health.xlsx")));
    ASSERT_THAT(health, SizeIs(5));
    EXPECT_EQ(health[0].rows.at(3), (Row{"วันที่ตรวจ", "2026-12-30T09:30:00"}));
    EXPECT_THAT(health[0].rows.at(7), ElementsAre(_, "#0", "#0", "ปกติ"));
    EXPECT_THAT(health[0].rows.at(8), ElementsAre(_, "#250", "#0", "ต้องตรวจสอบ"));
    EXPECT_THAT(health[1].rows, SizeIs(1));
    // Row 0 is the heading, so row 250 is the last finding, well past the 100 that the table on
    // the screen holds.
    EXPECT_EQ(health[2].rows.at(250), (Row{"ขาย", "001", "20260507", "C1", "#1070.5"}));

    app.click("ความเสี่ยงภาษีก่อนยื่น");
    app.click("สแกนความเสี่ยงภาษี");
    app.click("ส่งออก Excel", app.path("radar.xlsx"));
    EXPECT_EQ(app.dialogs->asked.last().fileName, "TaxAuditRiskRadar_202612.xlsx");
    const auto radar = readWorkbook(toFsPath(app.path("radar.xlsx")));
    ASSERT_THAT(radar, SizeIs(6));
    EXPECT_THAT(radar[0].rows.at(7), ElementsAre(_, "#315", _, "มีผลต่างต้องตรวจ"));
    // The two ageing invoices together: 840 + 455 = 1,295 of VAT.
    EXPECT_THAT(radar[0].rows.at(11), ElementsAre(_, "#2", "#1295", "ใกล้หมดอายุ 1 / เกิน 6 ด. 1"));
    EXPECT_THAT(radar[1].rows.at(2), ElementsAre("ภาษีซื้อ (Input VAT)", StartsWith("1"), _, _, "#364"));
    EXPECT_THAT(radar[4].rows,
                Contains(ElementsAre(_, "MM-6904-031", "20260420", _, "#12000", "#840", "#255", "หมดอายุ (>180 วัน)")));
}
