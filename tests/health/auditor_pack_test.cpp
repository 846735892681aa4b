/*
 * Checks the auditor's workbook from two sides: through the page of the running app, and by
 * calling writeAuditorWorkbook on handwritten text files. In both, the file is read back as rows
 * of strings in which a number carries a leading "#", so that text such as an account code cannot
 * pass for an amount. A last test takes the balance rule by itself.
 */
#include "app/tax/auditor/auditor_workbook.h"
#include "tests/health/year_end_app.h"

#include <span>

using AuditorPage = YearEndApp;

TEST_F(AuditorPage, WritesTheChosenYearAndLeavesNothingBehind)
{
    app.logIn();
    app.open("cpa_pack");
    app.screenshot("auditor_no_folder");
    app.click("สร้างไฟล์ Excel");
    EXPECT_THAT(app.status(), Holds("กรุณาเลือกโฟลเดอร์บริษัท Express ก่อน"));

    const QString folder = app.connectSampleCompany();
    app.choose("พ.ศ. 2568 (2025)");
    app.click("สร้างไฟล์ Excel");
    // No path is given for the save dialog here, so only the proposed name is checked and nothing
    // is finished. The name has the Buddhist year, 2025 + 543 = 2568.
    EXPECT_EQ(app.dialogs->asked.last().fileName, "CPA_WorkingPaper_BE2568.xlsx");
    EXPECT_FALSE(app.shows("จัดทำเสร็จแล้ว"));

    app.choose("พ.ศ. 2569 (2026)");
    app.click("สร้างไฟล์ Excel", app.path("pack.xlsx"));
    EXPECT_THAT(app.texts(), AllOf(Holds("(ปี พ.ศ. 2569)"), Holds("สมดุล (เดบิต = เครดิต)"), Holds(app.path("pack.xlsx"))));
    app.screenshot("auditor_done", 960);

    damage(folder);
    app.click("สร้างไฟล์ Excel", app.path("pack.xlsx"));
    EXPECT_THAT(app.status(),
                Holds("สร้างชุดกระดาษทำการไม่สำเร็จ: ดึงข้อมูลกระดาษทำการ CPA Pack ไม่สำเร็จ: ตาราง GLJNLIT เสียหาย"));
    EXPECT_TRUE(app.shows("จัดทำเสร็จแล้ว"));
    EXPECT_THAT(leftovers(), IsEmpty());
    app.connectSampleCompany("OTHER", 0);
    EXPECT_FALSE(app.shows("จัดทำเสร็จแล้ว"));

    SKIP_WITHOUT_LINUX_TOOLS();
    // The failed run above was given the same path, so these checks also need it to have left the
    // first, good pack as it was.
    const auto sheets = readWorkbook(toFsPath(app.path("pack.xlsx")));
    ASSERT_THAT(sheets, SizeIs(6));
    EXPECT_EQ(sheets[0].rows.at(5), (Row{"ณ วันที่", "20261231"}));
    double debits = 0;
    for (const Row &line : std::span(sheets[2].rows).subspan(1))
        debits += QString::fromStdString(line.at(5)).mid(1).toDouble();
    EXPECT_GT(debits, 0);
    EXPECT_NEAR(debits, QString::fromStdString(sheets[1].rows.back().at(5)).mid(1).toDouble(), 0.005);
}

TEST(AuditorWorkbook, CopesWithShortLinesAndMissingFilesAndHoldsALongLedgerWhole)
{
    SKIP_WITHOUT_LINUX_TOOLS();
    const support::TempDir folder;
    writeBytes(folder / "meta.txt", "COMPANY| Acme |123\r\nPERIOD|2568|x\nPERIOD|soon|20251231");
    writeBytes(folder / "tb.txt", "head\n1111|Cash|1|a|b|1|2|1,234.50|4| 500.00 |512.50\n  \nshort|line\n");
    writeBytes(folder / "ar.txt", "\nIV1|d|due|C1|name|tax|10|0.1|30\nIV2|d|due|C1|name|tax|10|0.2\n");
    // The first line is passed over as a heading, so 25,002 lines make 25,001 entries, the last of
    // them in row 25,001 under the sheet's own heading.
    writeBytes(folder / "gl.txt", QByteArray("d|JV1|a|b|1111|Cash|text|5|0\n").repeated(25'002).toStdString());

    writeAuditorWorkbook(fromFsPath(folder.path()), fromFsPath(folder / "pack.xlsx"),
                         QDateTime({2026, 1, 2}, {3, 4, 5}));
    const auto sheets = readWorkbook(folder / "pack.xlsx");
    ASSERT_THAT(sheets, SizeIs(6));
    const auto &cover = sheets[0].rows;
    EXPECT_EQ(cover.at(2), (Row{"บริษัท", "Acme"}));
    EXPECT_EQ(cover.at(4), (Row{"ปีบัญชี", "2568 (พ.ศ. 2568)"}));
    // Closing 500 against 512.50 gives -12.50. The count of 2 takes in "short|line", which has too
    // few fields to become a row on the sheet itself.
    EXPECT_THAT(cover.at(9), ElementsAre(_, "#2", "#500", "ไม่สมดุล ต่าง -12.50"));
    EXPECT_THAT(cover.at(11), ElementsAre(_, "#25001", "#0", "ครบทั้งปี"));
    EXPECT_THAT(cover.at(12), ElementsAre(_, "#2", "#0.3", _));
    EXPECT_THAT(sheets[1].rows, ElementsAre(_, Row{"1111", "Cash", "1", "#1", "#2", "#0", "#4", "#500", "#512.5"}, _));
    EXPECT_EQ(sheets[2].rows.at(25'001), (Row{"d", "JV1", "1111", "Cash", "text", "#5", "#0"}));
    EXPECT_THAT(sheets[3].rows, ElementsAre(_, Row{"IV1", "d", "due", "C1", "name", "tax", "#10", "#0.1", "#30"}, _));
    EXPECT_THAT(sheets[5].rows, ElementsAre(_, Row{"รวมมูลค่าสินค้าคงเหลือ", "", "", "", "", "#0"}));
}

TEST(AuditorWorkbook, FiveSatangApartIsNotBalanced)
{
    EXPECT_TRUE((AuditorPackSummary{.tbClosingDebit = 1000, .tbClosingCredit = 999.96}.isBalanced()));
    // As doubles, 1000 - 999.95 is slightly less than 0.05, so a plain comparison with 0.05 would
    // call this pair balanced.
    EXPECT_FALSE((AuditorPackSummary{.tbClosingDebit = 1000, .tbClosingCredit = 999.95}.isBalanced()));
}
