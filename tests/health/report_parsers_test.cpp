/*
 * Feeds handwritten engine output to the three parsers, with no app or company data behind it, and
 * checks the fields, scores and card text that come out. A line's first field says what it holds,
 * and what cannot be used is passed over or read as 0 instead of failing the whole output.
 */
#include "app/tax/tax_tools_state.h"
#include "tests/app_support/qt_matchers.h"

using namespace kavolin;

TEST(HealthOutput, SkipsWhatItCannotUseAndCountsOnlyByTheSummary)
{
    // A lower-case "company" is accepted and its name trimmed, but " P1 " in a finding keeps its
    // blanks. 1.5 is no whole number and " BAD_TAXID" with its blank is no known key, so both
    // counts stay 0. The later NEG_STOCK=2 stands, although only one row was usable.
    const auto result = parseHealthCheckOutput("company| ก | 123 |x\r\nCOMPANY|short|1\n COMPANY|blank|1|x\n"
                                               "NEG_STOCK|short|b|c\nNEG_STOCK| P1 |b|c|-3|more\r\n"
                                               "SUMMARY|neg_stock=9|UNPOSTED_GL=1.5|UNCLAIMED_VAT=+4|=7| BAD_TAXID=2\n"
                                               "SUMMARY|NEG_STOCK=2|UNCLAIMED_VAT_AMT= 1.25e2 ",
                                               {});
    EXPECT_EQ(result.companyName, "ก");
    EXPECT_EQ(result.taxId, "123");
    EXPECT_EQ(result.negativeStockRows, (FindingRows{{" P1 ", "b", "c", "-3"}}));
    EXPECT_EQ(
        std::tie(result.negativeStockCount, result.unpostedGlCount, result.unclaimedVatCount, result.badTaxIdCount),
        std::tuple(2, 0, 4, 0));
    EXPECT_EQ(result.unclaimedVatAmount, 125);
}

TEST(HealthOutput, ScoresOnBothSidesOfEachCap)
{
    // One finding more can cost several points: 14 unclaimed invoices lose 15 and 15 lose 20.
    // Counts below zero lose nothing.
    const std::pair<const char *, int> cases[] = {
        {"", 100},
        {"NEG_STOCK=-5", 100},
        {"NEG_STOCK=3|UNCLAIMED_VAT=5|BAD_TAXID=1", 71},
        {"NEG_STOCK=19", 71},
        {"UNPOSTED_GL=20", 70},
        {"UNCLAIMED_VAT=14", 85},
        {"UNCLAIMED_VAT=15", 80},
        {"BAD_TAXID=14", 87},
        {"BAD_TAXID=15", 80},
        {"NEG_STOCK=99|UNPOSTED_GL=99|UNCLAIMED_VAT=99|BAD_TAXID=99", 0},
    };
    for (const auto &[summary, score] : cases)
        EXPECT_EQ(parseHealthCheckOutput(QString("SUMMARY|") + summary, {}).score(), score) << summary;
}

TEST(RadarOutput, TheReconciliationOverridesPeriodAndAccountsOnlyWhereItHasThem)
{
    const QString head = "SUMMARY|PERIOD_YM=202601\nCOMPANY|ก|1|x|CASH|IN|OUT\n";
    EXPECT_EQ(parseRadarOutput(head).periodYm, "202601");

    // "1,000" with its comma is read as 0, and a single account field, "half", is not enough to
    // replace IN and OUT.
    const auto brief = parseRadarOutput(head + "VAT_RECON|202602| 1 |2|3|4|5|1,000|half");
    EXPECT_EQ(std::tie(brief.periodYm, brief.inputVatAccount, brief.outputVatAccount),
              std::tuple("202602", "IN", "OUT"));
    EXPECT_EQ(std::tie(brief.outputVatReport, brief.outputVatLedger, brief.inputVatReport, brief.inputVatLedger,
                       brief.inputVatDiff),
              std::tuple(1, 2, 4, 5, 0));

    // With both account fields there, they replace those of COMPANY. The order differs: output
    // comes first here, input first in COMPANY.
    const auto whole = parseRadarOutput(head + "VAT_RECON|202602|0|0|0|0|0|0|OUT2|IN2");
    EXPECT_EQ(std::tie(whole.inputVatAccount, whole.outputVatAccount), std::tuple("IN2", "OUT2"));
}

TEST(RadarOutput, ScoresAndCountsIssues)
{
    // A VAT difference of 0.01 either way is no issue; beyond that each side costs 18 points, but
    // both together are one issue. Ageing invoices are counted by EXP_VAT, which the last case
    // lacks: 1 + 20 + 20 + 20 = 61.
    const std::tuple<const char *, int, int> cases[] = {
        {"VAT_RECON||0|0|0.01|0|0|-0.01", 100, 0},
        {"VAT_RECON||0|0|0.02|0|0|0", 82, 1},
        {"VAT_RECON||0|0|-0.02|0|0|0.011", 64, 1},
        {"SUMMARY|CASH_NEG_DAYS=9", 83, 9},
        {"SUMMARY|CASH_NEG_DAYS=10", 78, 10},
        {"SUMMARY|DUP_VAT=10", 80, 10},
        {"SUMMARY|EXP_VAT=4|EXPIRING_VAT=4", 95, 4},
        {"SUMMARY|EXP_VAT=6|EXPIRING_VAT=4|EXPIRED_VAT=2", 92, 6},
        {"SUMMARY|OE_NO_WHT=14", 88, 14},
        {"SUMMARY|OE_NO_WHT=15", 85, 15},
        {"VAT_RECON||0|0|9|0|0|9\nSUMMARY|CASH_NEG_DAYS=20|DUP_VAT=20|EXPIRED_VAT=20|OE_NO_WHT=20", 0, 61},
    };
    for (const auto &[text, score, issues] : cases) {
        EXPECT_EQ(parseRadarOutput(text).score(), score) << text;
        EXPECT_EQ(parseRadarOutput(text).issueCount(), issues) << text;
    }
}

TEST(FirmOutput, BecomesTheTaxCard)
{
    // Keys match in any case and the later value wins, but a lower-case "firm" tag is ignored, so
    // output VAT is 1000. 1000 - 1250.5 gives the 250.50 overpaid.
    const auto summary = parseFirmSummaryOutput(
        "D:\\ExpressI\\DATA07\\",
        "FIRM|PERIOD_YM=202603\r\nFIRM|OUTPUT_VAT=1\nFIRM|output_vat= 1000 \nfirm|OUTPUT_VAT=5\nFIRM\n"
        "FIRM|INPUT_VAT=1250.5\nFIRM|UNCLAIMED_VAT_CNT=2\nFIRM|UNCLAIMED_VAT_AMT=70\nFIRM|PND3_CNT=3.0\nFIRM|PND3_TAX=-15\n"
        "FIRM|PND53_CNT=4\nFIRM|PND53_TAX=90\nFIRM|NEG_STOCK=10\nFIRM|UNPOSTED_GL=100\nFIRM|BAD_TAXID=1000");
    EXPECT_EQ(summary.scope, "ALL");
    // 10 + 100 + 1000 = 1110; the card adds the 2 unclaimed invoices and says 1112.
    EXPECT_EQ(summary.closingCheckCount(), 1110);
    EXPECT_EQ(summary.taxCardText(), "📊 สรุปยอดภาษีประจำงวด 202603\nบริษัท: DATA07\n━━━━━━━━━━━━━━\n"
                                     "• ภาษีขาย: 1000.00 บาท\n• ภาษีซื้อ (ดึงแล้ว): 1250.50 บาท\n"
                                     "• ภ.พ.30 สุทธิ: ชำระเกิน (ขอคืน/ยกไป) 250.50 บาท\n"
                                     "• ภาษีซื้อค้างดึง NEWNUM: 2 ใบ (70.00 บ.)\n• ภ.ง.ด.3: -15.00 บาท (0 รายการ)\n"
                                     "• ภ.ง.ด.53: 90.00 บาท (4 รายการ)\n• ประเด็น Health Check: 1112 จุด\n"
                                     "ส่งจาก Kavolin (Kavolin)");
    EXPECT_EQ(parseFirmSummaryOutput("", "FIRM|COMPANY=A=B|C").companyName, "A=B|C");
}
