/*
 * Exports the monthly withholding and VAT returns and compares the files byte by byte. The first
 * two tests drive the page through the app, from the chosen period to the saved file and the
 * results on screen. The last two call RdPrepWriter directly with raw record text, to reach odd
 * input that the page would rarely meet.
 */
#include "app/foundation/save_file.h"
#include "app/platform/paths.h"
#include "app/tax/filing/rd_prep_writer.h"
#include "tests/app_support/app_driver.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/filing/known_records.h"

using namespace kavolin;
using namespace support;
using testing::ElementsAre;

TEST(RdPrep, ExportsTheThreeReturnsToTheByte)
{
    const KnownRecords company;
    AppDriver app;
    // Today lies outside the chosen period, so a file name or status that took its month from the
    // clock would show.
    app.now = QDate(2027, 1, 7).startOfDay();
    app.connect(fromFsPath(company.folder()));
    app.open("rd_prep");
    app.choose("3. มีนาคม");
    app.choose("พ.ศ. 2569");

    app.click("ส่งออก ภ.ง.ด.3 (.txt)", app.path("3.txt"));
    EXPECT_EQ(app.dialogs->asked.last().fileName, "RDPrep_PND3_202603.txt");
    EXPECT_EQ(app.status(), "ส่งออก PND3 งวด มีนาคม 2569 สำเร็จ (1 รายการ, ภาษี 1,000.03 บาท)");
    // The file is in the single-byte Thai encoding, hence the escapes. The name is cut at its
    // first run of spaces: one word goes into the first name and the rest, with its own space,
    // into the surname.
    EXPECT_EQ(readFile(app.path("3.txt")),
              "1|1234567890121|00000|\xB9\xD2\xC2|\xCA\xC1|\xB3 \xB4\xD5|9/1 Silom|05/03/2569|"
              "\xA4\xE8\xD2\xE0\xAA\xE8\xD2|5.00|20000.50|1000.03|1\r\n");

    app.click("ส่งออก ภ.ง.ด.53 (.txt)", app.path("53.txt"));
    // W3 comes first although it was imported after W2, and it prints its own February date.
    // Company names are not split. The last field is TAXCOND, which is 1 where the record gives
    // none.
    EXPECT_EQ(readFile(app.path("53.txt")),
              "1|0105500000002|00000||Late Ltd|||27/02/2569|Freight|1.00|100.00|1.00|1\r\n"
              "2|0105500000003|00000|\xBA\xA8\xA1.|Big Co||1 Rama IV|31/03/2569|Service|3.00|1000.00|30.00|2\r\n");
    EXPECT_THAT(app.texts(), Holds("• ยอดเงินได้รวม: 1,100.00 บาท\n• ภาษีหัก ณ ที่จ่ายรวม: 31.00 บาท"));
    // A bad tax ID only warns; the row is in the file all the same.
    EXPECT_THAT(app.texts(), Holds("• ลำดับ 1 (W3 — Late Ltd): เลขผู้เสียภาษี \"0105500000002\" ไม่ถูกต้องตามมาตรฐาน 13 หลัก"));

    app.click("ส่งออก ภ.พ.30 (.txt)", app.path("30.txt"));
    EXPECT_EQ(app.status(), "ส่งออก ภ.พ.30 งวด มีนาคม 2569 สำเร็จ (ขาย 2 ใบ, ซื้อที่ดึงแล้ว 1 ใบ)");
    // Total sales are 10000 + 500 + 100.10, and the taxable part leaves out the 500 at zero rate.
    // VAT payable is 707.01 - 140.00. P2 appears only in the two unclaimed lines, not among the
    // purchase rows.
    EXPECT_EQ(readFile(app.path("30.txt")),
              "PP30_SUMMARY|BOX1_TOTAL_SALES|10600.10\r\n"
              "PP30_SUMMARY|BOX2_ZERO_RATE_SALES|500.00\r\n"
              "PP30_SUMMARY|BOX3_EXEMPT_SALES|0.00\r\n"
              "PP30_SUMMARY|BOX4_TAXABLE_SALES|10100.10\r\n"
              "PP30_SUMMARY|BOX5_OUTPUT_VAT|707.01\r\n"
              "PP30_SUMMARY|BOX6_CLAIMABLE_PURCHASE|2000.00\r\n"
              "PP30_SUMMARY|BOX7_INPUT_VAT|140.00\r\n"
              "PP30_SUMMARY|BOX8_VAT_PAYABLE|567.01\r\n"
              "PP30_SUMMARY|BOX9_VAT_EXCESS|0.00\r\n"
              "PP30_SUMMARY|UNCLAIMED_PURCHASE_COUNT|1\r\n"
              "PP30_SUMMARY|UNCLAIMED_INPUT_VAT|21.00\r\n"
              "S|1|02/03/2569|S1|0105500000003|00002|\xBA\xA8\xA1. \xA1\xA2|10000.00|700.00|500.00\r\n"
              "S|2|03/03/2569|S2||00000|Cash|100.10|7.01|0.00\r\n"
              "P|1|20/02/2569|INV-7|03/001|0105500000003|00000|Vendor|2000.00|140.00\r\n");
    EXPECT_THAT(app.texts(), Holds("• ภาษีที่ต้องชำระเพิ่ม: 567.01 บาท"));
    EXPECT_THAT(app.texts(), Holds("⚠ มีภาษีซื้อค้างยังไม่ดึงงวด 1 ใบ (VAT 21.00 บาท)"));
    app.screenshot("rd_prep_results", 900);

    // A failed save reports the error but leaves the earlier results on screen.
    app.click("ส่งออก ภ.พ.30 (.txt)", app.path("no folder/30.txt"));
    EXPECT_THAT(app.status(), Holds("ส่งออก ภ.พ.30 ไม่สำเร็จ: เขียนไฟล์"));
    EXPECT_THAT(app.texts(), Holds("567.01"));

    // Without S1 the output VAT is 7.01, so 7.01 - 140.00 turns into an excess of 132.99 and the
    // payable box stays at zero. The export must read the records anew to see this.
    company.set("ISVAT", {{"DOCNUM", "S1"}}, {{"DOCSTAT", "C"}});
    app.click("ส่งออก ภ.พ.30 (.txt)", app.path("30.txt"));
    EXPECT_THAT(readFile(app.path("30.txt")), Holds("PAYABLE|0.00\r\nPP30_SUMMARY|BOX9_VAT_EXCESS|132.99\r\n"));
    EXPECT_THAT(app.texts(), Holds("• ภาษีที่ชำระเกิน (ขอคืน/ยกไป): 132.99 บาท"));

    // Results belong to one company and must vanish when another is connected.
    app.connectSampleCompany("OTHER", 0);
    EXPECT_FALSE(app.shows("ผลลัพธ์"));
}

TEST(RdPrep, AsksForACompanyBeforeAFile)
{
    AppDriver app;
    app.logIn();
    app.open("rd_prep");
    app.screenshot("rd_prep_no_folder");
    app.click("ส่งออก ภ.ง.ด.53 (.txt)");
    EXPECT_EQ(app.status(), "กรุณาเลือกโฟลเดอร์บริษัท Express ก่อนส่งออกไฟล์ RD Prep");
    app.click("ส่งออก ภ.พ.30 (.txt)");
    EXPECT_EQ(app.status(), "กรุณาเลือกโฟลเดอร์บริษัท Express ก่อนส่งออกไฟล์ ภ.พ.30");
    // The refusal has to come before the file dialog, so nothing was asked.
    EXPECT_TRUE(app.dialogs->asked.isEmpty());
}

TEST(RdPrep, ReadsOddVatRecordsAndSumsThemExactly)
{
    const TestEnvironment world;
    const QString path = world.path("30.txt");
    // The first line that isn't blank counts as the column heading, so HEADER is skipped. A row
    // needs 18 fields and SHORT has 17. P1 has no period and is placed by its date, while P2 has a
    // period and no date. The lone carriage return in P2's name must not split the row.
    const auto result = RdPrepWriter::writePp30File("202401", path,
                                                    "\n"
                                                    "S|202401||20240101||HEADER|||||||9|9|9|||N\n"
                                                    "p|| 1 |20240102||P1||||Café|||1,000.00|0.1||||\r\n"
                                                    "P|202401|2|||P2|R2|||A\rB|1234567890121||2|0.2||||N\n"
                                                    " s |202401||20231231||S1||||%1|1-2||3|0.3||||N\n"
                                                    "S|202401||20240101||CANCELLED|||||||9|9|9|||c\n"
                                                    "S|202401||20240101||SHORT|||||||9|9|9||\n"
                                                    "S|2024||2024||UNDATED|||||||9|9|9|||N\n"
                                                    "X|202401||20240101||OTHER|||||||9|9|9|||N\n");
    // In doubles 0.1 + 0.2 is slightly more than 0.3, so adding the VAT as it stands would leave a
    // tiny remainder here.
    EXPECT_EQ(result.netVat, 0);
    // Warnings follow the input order, while the file puts sales first. A name of "%1" must
    // survive being put into a message.
    EXPECT_THAT(result.warnings,
                ElementsAre("ภาษีซื้อ  (Café): เลขผู้เสียภาษี \"\" ไม่ถูกต้อง", "ภาษีขาย S1 (%1): เลขผู้เสียภาษี \"1-2\" ไม่ถูกต้อง"));
    // The amount with a thousands comma reads as 0.00, and a letter outside the Thai encoding
    // becomes a question mark.
    EXPECT_THAT(readFile(path), Holds("|0.00\r\nS|1|31/12/2566|S1|12|00000|%1|3.00|0.30|0.00\r\n"
                                      "P|1|02/01/2567|P1|1||00000|Caf?|0.00|0.10\r\n"
                                      "P|2||R2|2|1234567890121|00000|A B|2.00|0.20\r\n"));
}

TEST(RdPrep, ReadsOddWithholdingRecordsAndWritesAnEmptyMonthAsAnEmptyFile)
{
    const TestEnvironment world;
    const QString path = world.path("3.txt");
    // SHORT has 16 fields where 17 are needed. W1 has a form code in lower case, a name of one
    // word and a tax amount that isn't a number, which is written as 0.00.
    const QString book = "columns\n\n"
                         "SHORT|20240105|||||||A|||S03|||1|1\n"
                         "W1|20240105||||||| Solo ||12|s03||| 1500.5 |3|x\n";
    EXPECT_EQ(RdPrepWriter::writeWhtFile("202401", "PND3", path, book).warnings.size(), 1);
    EXPECT_EQ(readFile(path), "1||00012||Solo|||05/01/2567||3.00|1500.50|0.00|1\r\n");
    // A month without records still writes its file, which clears the row left by the call before.
    EXPECT_EQ(RdPrepWriter::writeWhtFile("202402", "PND3", path, book), WhtExportResult());
    EXPECT_EQ(readFile(path), "");
}
