// Every workbook that the import and the export write, as openpyxl reads it.
#include "app/exchange/export/export_workbook.h"
#include "app/exchange/export/vat_book_workbook.h"
#include "app/exchange/reports/import_workbooks.h"
#include "app/exchange/templates/sample_template.h"
#include "app/platform/paths.h"
#include "tests/support/files.h"
#include "tests/support/workbook.h"

#include <gmock/gmock.h>

namespace kavolin {
namespace {

using support::Row;
using namespace testing;

class ExchangeWorkbook : public Test {
protected:
    // The workbooks are read back with outside tools. A skip in SetUp also keeps the test body
    // from running.
    void SetUp() override { SKIP_WITHOUT_LINUX_TOOLS(); }

    std::vector<support::Sheet> sheets() const { return support::readWorkbook(toFsPath(m_path)); }

    // The name check does not stop the test, so at(0) matters: with no sheet it throws, where an
    // index would be undefined.
    support::Sheet onlySheet(const std::string &name) const
    {
        const auto all = sheets();
        EXPECT_THAT(all, ElementsAre(Field(&support::Sheet::name, name)));
        return all.at(0);
    }

    // Must stay above m_path, which is built from it. The folder is new for each test, as gtest
    // makes a new fixture each time.
    const support::TempDir m_folder;
    const QString m_path = fromFsPath(m_folder / "out.xlsx");
    const QDateTime m_now{QDate(2026, 5, 7), QTime(9, 3, 4)};
};

TEST_F(ExchangeWorkbook, TemplateHidesOnlyOptionalColumns)
{
    const ExpressModule &receipt = *moduleByKey("receipt");
    // Both fields are asked to be hidden. The optional slmcod goes, but cuscod stays because the
    // module requires it. Its sample 007 keeps the zeros, so it is written as text.
    writeSampleTemplate(receipt, m_path, {.sampleValues = {{"CUSCOD", "007"}}}, {"slmcod", "cuscod"});

    const auto sheet = onlySheet("ImportData");
    EXPECT_THAT(sheet.rows, ElementsAre(Row{"bill_ref", "docnum", "docdat", "cuscod", "bill_docnum", "payamt"},
                                        Row{"RCP-001", "", "2026-12-17", "007", "IV6900001", "1070.00"}));
    EXPECT_THAT(sheet.styles, IsSupersetOf({Pair("A1", "bold FFFFFF on B91C1C"), Pair("B1", "bold FFFFFF on 334155")}));
    // Without a folder the key says "default"; otherwise it uses the last part of the path, here
    // with Windows separators even on Linux.
    EXPECT_EQ(hiddenColumnsKey({}, receipt), "default|receipt");
    EXPECT_EQ(hiddenColumnsKey(R"(C:\Express\DATA01)", receipt), "DATA01|receipt");
}

TEST_F(ExchangeWorkbook, ReportListsEveryJob)
{
    const QList<ImportReportRow> rows{{true, "A", "IV1", "C1", 107.5, "saved", "then"},
                                      {false, "B", "", "", 0, "locked", "then"}};
    // The count returned covers failed jobs as well as saved ones. In the rows read back, numbers
    // carry a # and texts do not, so #107.5 is a numeric cell.
    EXPECT_EQ(writeImportReportWorkbook("DATA01", "บิลขาย", rows, m_path, m_now), 2);

    EXPECT_THAT(onlySheet("ImportReport").rows,
                ElementsAre(ElementsAre(_, "หมวด: บิลขาย", "บริษัท: DATA01", "เวลาส่งออก: 2026-05-07 09:03:04"), Row{},
                            SizeIs(8), Row{"#1", "สำเร็จ", "A", "IV1", "C1", "#107.5", "saved", "then"},
                            Row{"#2", "ไม่สำเร็จ", "B", "", "", "#0", "locked", "then"}));
}

TEST_F(ExchangeWorkbook, ErrorsStandOutInRed)
{
    // "=A1" must come back as text and not be taken for a formula. A record with no fields still
    // gets a row: "-" stands in its first two columns, while its message stays empty.
    EXPECT_EQ(writeErrorWorkbook({{"=A1", "qty", "wrong"}, {}}, "บิลขาย", m_path), 2);

    const auto sheet = onlySheet("Errors");
    EXPECT_THAT(sheet.rows,
                ElementsAre(SizeIs(5), Row{"#1", "=A1", "qty", "wrong", "บิลขาย"}, Row{"#2", "-", "-", "", "บิลขาย"}));
    EXPECT_THAT(sheet.styles, AllOf(SizeIs(9), IsSupersetOf({Pair("E1", "bold FFFFFF on 991B1B"),
                                                             Pair("C2", "bold 991B1B on FEE2E2")})));
}

TEST_F(ExchangeWorkbook, ExportCopiesTheTableAsText)
{
    // Two rows are counted: the heading is not, nor is the line holding only a space. Both kinds
    // of line end are accepted, a short line stays short, and neither the zeros of 007 nor the
    // space before 1.50 is lost.
    EXPECT_EQ(writeExportWorkbook("a|b\r\n \r\n007| 1.50\nshort\n", m_path, "receipt"), 2);
    EXPECT_THAT(onlySheet("receipt").rows, ElementsAre(Row{"a", "b"}, Row{"007", " 1.50"}, Row{"short"}));
    EXPECT_EQ(writeExportWorkbook("", m_path, "receipt"), 0);
}

TEST_F(ExchangeWorkbook, VatBookAddsUpWhatIsNotCancelled)
{
    // The first line is a heading and is skipped whatever it holds, so its 999 is in no sum. Small
    // letters count as capitals: "p" is a purchase, and "c" marks RR3 as cancelled. The unknown
    // kind X and the line with too few fields are dropped, and the "x" where an amount belongs
    // counts as 0.
    const QString table = "P|h|e|a|d|e|r|||||||999||||\n"
                          "p|202604||20260402||RR1|||||||100|7|0||N|N\n"
                          "P|20260401|2|20260403||RR2|INV|D|บจก.|ผู้ขาย|0105|0|200|14|50|y|Y|N|note\n"
                          "P|202603|1|20260430||RR3|||||||900|63|0||N|c\n"
                          "S|202604||20260420||IV2|||||||10|0.125|x||N|N\n"
                          "S|202604||20260410||IV1|||||||0|0|5||N|N\n"
                          "X|||20260410||ZZ1|||||||1|1|1||N|N\n"
                          "S|202605|too|short\n";
    const VatExportSummary summary = writeVatBookWorkbook(table, m_path, "DATA01", "20260401", "20260507", m_now);

    // Purchases give 7 + 14 = 21.00 from RR1 and RR2. Sales give 0.125, shown as 0.13. The net is
    // taken before rounding: 21 - 0.125 = 20.875, shown as 20.88, where the rounded parts would
    // give 20.87.
    EXPECT_EQ(vatExportMessage(summary, "%1").toStdString(),
              "ส่งออกรายงานสรุปภาษีซื้อ–ขาย 3 ชีตสำเร็จ! ภาษีซื้อ 2 ใบ (VAT 21.00 บ. · ดึงแล้ว 1 / ยังไม่ดึง 1)"
              " | ภาษีขาย 2 ใบ (VAT 0.13 บ.) | สุทธิ ภ.พ.30: ภาษีซื้อเกิน 20.88 บ. — บันทึกไว้ที่: %1");
    const auto all = sheets();
    ASSERT_THAT(all, SizeIs(3));
    // The periods 202604 and 20260401 fall into the same month. March has only the cancelled RR3,
    // yet keeps its row, filled with zeros. The last row is for records without a period.
    EXPECT_THAT(all[0].rows, ElementsAre(_, Contains("ช่วงวันที่: 2026-04-01 ถึง 2026-05-07"), Row{}, SizeIs(9),
                                         Row{"ภาษีซื้อ (P)", "#2", "#1", "#1", "#1", "#300", "#21", "#50", "#14"},
                                         Row{"ภาษีขาย (S)", "#2", "#0", "-", "-", "#10", "#0.13", "#5", "#0"}, Row{},
                                         ElementsAre(_, StartsWith("ภาษีซื้อเกิน"), "#20.88", "บาท"), Row{}, _, SizeIs(8),
                                         Row{"2026-03", "#0", "#0", "#0", "#0", "#0", "#0", "#0"},
                                         Row{"2026-04", "#2", "#300", "#21", "#2", "#10", "#0.13", "#-20.88"},
                                         Contains("ไม่ระบุงวด")));
    // Rows with a running number come first in its order, RR3 with 1 and RR2 with 2, and then RR1,
    // which has none. The total counts all 3 listed bills but adds only the two that stand: 100 +
    // 200 = 300.
    EXPECT_THAT(all[1].rows,
                ElementsAre(_, SizeIs(18), Contains("RR3"),
                            Row{"#2", "2026-04", "2", "2026-04-03", "RR2", "INV", "D", "บจก.", "ผู้ขาย", "0105", "0",
                                "#200", "#14", "#50", "Y", "Y", "N", "note"},
                            Contains("RR1"),
                            Row{"", "รวมทั้งหมด (3 ใบ)", "", "", "", "", "", "", "", "", "", "#300", "#21", "#50"}));
    // The sales come out in the reverse of their order in the input.
    EXPECT_THAT(all[2].rows, ElementsAre(_, _, Contains("IV1"), Contains("IV2"), _));
}

} // namespace
} // namespace kavolin
