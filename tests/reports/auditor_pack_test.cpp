/*
 * Runs the CPA_PACK job through auditorPack and compares the files it writes with the company's
 * tables and with each other. Two tests use the sample company with its documents and look for
 * agreement between totals, since the figures are too many to write out. The two on Planted start
 * without documents and put in a few rows, so their expected lines can be worked out by hand.
 * Fields are addressed by position, counted from zero, so a new column in a report shifts the
 * numbers used here.
 */
#include "tests/reports/planted.h"

namespace {

using common::Satang;

// An empty key adds up all the lines; otherwise just those whose keyField equals it count. A
// missing field or an unreadable number throws, so it cannot pass as zero.
Satang sumOf(const Lines &lines, std::size_t field, std::size_t keyField = 0, const std::string &key = "")
{
    Satang sum = 0;
    for (const std::string &line : lines) {
        if (const Lines fields = fieldsOf(line); key.empty() || fields.at(keyField) == key)
            sum += common::toSatang(common::parseNumber(fields.at(field)).value());
    }
    return sum;
}

TEST(AuditorPack, TheTrialBalanceBalancesAndAgreesWithTheLedger)
{
    const TestCompany company;
    auto pack = auditorPack(company, 2026);
    EXPECT_THAT(pack["meta"], ElementsAre("PERIOD|2026|20261231"));
    // Holds as long as the sample's ledger rows all belong to 2026 and none is cancelled, because
    // the pack leaves such rows out.
    EXPECT_EQ(pack["gl"].size(), company.rows("GLJNLIT").size());
    // Fields 7 and 8 are the year's debits and credits, 9 and 10 the closing balance on the same
    // two sides. The test for more than zero keeps an empty file from passing as balanced.
    for (const std::size_t debit : {7, 9}) {
        EXPECT_GT(sumOf(pack["tb"], debit), 0);
        EXPECT_EQ(sumOf(pack["tb"], debit), sumOf(pack["tb"], debit + 1));
    }
    auto nextYear = auditorPack(company, 2027);
    for (const std::string &line : pack["tb"]) {
        const std::string account = fieldsOf(line)[0];
        EXPECT_EQ(sumOf({line}, 7), sumOf(pack["gl"], 7, 4, account)) << account;
        EXPECT_EQ(sumOf({line}, 8), sumOf(pack["gl"], 8, 4, account)) << account;
        // The closing debit of 2026 must be the opening debit of 2027, field 5. An account missing
        // from the next year sums to zero there, and so passes just if nothing was left on it.
        EXPECT_EQ(sumOf({line}, 9), sumOf(nextYear["tb"], 5, 0, account)) << account;
    }
}

TEST(AuditorPack, DebtsAndStockOfAnEarlierDayEqualTheirAccountsOnThatDay)
{
    const TestCompany company;
    auto pack = auditorPack(company, 2026, "20260630");
    Lines untilJune = pack["gl"];
    // Dates are written year first, so comparing them as text puts them in order of time.
    std::erase_if(untilJune, [](const std::string &line) { return line.substr(0, 8) > "20260630"; });
    // Takes the account from the company's settings and sums debits less credits of this year's
    // movements, without any opening balance.
    const auto balanceOf = [&](const char *binding) {
        const std::string account = company.rows("ISINFO").at(0).at(binding);
        return sumOf(untilJune, 7, 4, account) - sumOf(untilJune, 8, 4, account);
    };

    EXPECT_EQ(sumOf(pack["ar"], 7), balanceOf("ACCNUM02"));
    EXPECT_EQ(sumOf(pack["ap"], 7), -balanceOf("ACCNUM07"));
    // Shows that the earlier day has an effect; a pack that ignored it would give the same total
    // twice.
    EXPECT_NE(sumOf(pack["ar"], 7), sumOf(auditorPack(company, 2026)["ar"], 7));
    // From 2 January to 30 June are 29 + 28 + 31 + 30 + 31 + 30 = 179 days.
    EXPECT_THAT(pack["ar"], Contains(AllOf(StartsWith("IV6900001|20260102|"), EndsWith("|214000.00|214000.00|179"))));

    // Stock adjustments have no voucher, so the stock is compared with its cards instead.
    Satang stock = 0;
    for (Cells &card : company.rows("STCRD")) {
        if (card["DOCDAT"] <= "20260630")
            stock += (card["POSOPR"] == "9" ? -1 : 1) * sumOf({card["XTRNVAL"]}, 0);
    }
    EXPECT_EQ(sumOf(pack["inv"], 5), stock);
}

// Stock of an earlier day is today's value with later cards undone: 80 plus the 20 sold in January
// 2027 is 100. Undoing the cancelled card too would give 120.
TEST_F(Planted, TheCardsOfACancelledSaleDoNotChangeEarlierStock)
{
    plant("STLOC", {{"STKCOD", "X"}, {"LOCCOD", "01"}, {"LOCBAL", "8"}, {"LOCVAL", "80"}});
    plant("ARTRN", {{"DOCNUM", "CANCELLED"}, {"DOCSTAT", "C"}});
    for (const char *number : {"SOLD", "CANCELLED"}) {
        plant("STCRD", {{"STKCOD", "X"},
                        {"LOCCOD", "01"},
                        {"DOCNUM", number},
                        {"DOCDAT", "20270105"},
                        {"POSOPR", "9"},
                        {"XTRNQTY", "2"},
                        {"XTRNVAL", "20"}});
    }
    EXPECT_THAT(auditorPack(company, 2026)["inv"], ElementsAre(EndsWith("|100.00")));
}

// The 200 of LASTYEAR is also in GLBAL, so 2026 opens at 1000 + 200 = 1200; adding the voucher
// again would make 1400. THISYEAR then takes 50 off and leaves 1150.
TEST_F(Planted, TheOpeningBalanceCountsLastYearOnceAndCancelledVouchersNever)
{
    plant("GLBAL", {{"ACCNUM", "1111-00"}, {"BEGLY", "1000"}, {"DEBIT6LY", "200"}});
    plant("GLBAL", {{"ACCNUM", "3100-00"}, {"BEGLY", "-1000"}, {"CREDITCLS", "200"}});
    voucher("LASTYEAR", "20250615", "1111-00", "3100-00", "200");
    voucher("THISYEAR", "20261231", "9999-99", "1111-00", "50");
    voucher("NEXTYEAR", "20270101", "1111-00", "3100-00", "7");
    voucher("CANCELLED", "20260301", "1111-00", "3100-00", "999");
    company.set("GLJNL", {{"VOUCHER", "CANCELLED"}}, {{"DOCSTAT", "C"}});

    // 2569 is the Buddhist year of 2026, 543 years ahead.
    auto pack = auditorPack(company, 2569);
    EXPECT_THAT(
        pack["tb"],
        ElementsAre(AllOf(StartsWith("1111-00|เงินสด|สินทรัพย์|"), EndsWith("|1200.00|0.00|0.00|50.00|1150.00|0.00")),
                    EndsWith("|0.00|1200.00|0.00|0.00|0.00|1200.00"), "9999-99|||||0.00|0.00|50.00|0.00|50.00|0.00"));
    EXPECT_THAT(pack["gl"], ElementsAre("20261231|THISYEAR|||1111-00|เงินสด||0.00|50.00", HasSubstr("|9999-99|")));
    // Seen from 2025, the same 200 is a movement of the year and no longer part of the opening
    // balance.
    EXPECT_THAT(auditorPack(company, 2025)["tb"].at(0), EndsWith("|1000.00|0.00|200.00|0.00|1200.00|0.00"));
}

} // namespace
