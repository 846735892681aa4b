// The health check, the radar and the firm's summary, on rows planted by hand as Express would leave them.
#include "tests/reports/planted.h"

namespace {

// The last digit is a check digit: the others, weighted 13 down to 2, give 12 + 50 + 45 = 107,
// which leaves 8 when divided by 11, and 11 - 8 = 3. Changing any digit by hand may turn the id
// into a finding.
const std::string goodId = "0105500000003";
const std::string otherId = "3100500123458";
const std::string noId = "0000000000000";

// Each helper runs its report anew, so rows planted between two calls are seen by the second.
// September 2026 is the month used unless a test names another.
class Findings : public Planted {
protected:
    // Plants an unclaimed purchase invoice of 100 with 7 VAT. Inserting does not replace a key
    // that is already there, so what the caller gives in more wins over these defaults.
    void purchaseVat(const std::string &number, const std::string &date, Cells more = {})
    {
        more.insert({{"VATREC", "P"},
                     {"DOCNUM", number},
                     {"REFNUM", "R" + number},
                     {"VATDAT", date},
                     {"DESCRP", "ผู้ขาย"},
                     {"TAXID", goodId},
                     {"AMT01", "100"},
                     {"VAT01", "7"}});
        plant("ISVAT", more);
    }

    Lines radar(const std::string &tag, const std::string &month = "202609") const
    {
        return tagged(company.run("TAX_AUDIT_RADAR", {"PERIOD_YM|" + month}), tag);
    }

    // Gives entries of the form KEY=VALUE. The scope decides which dates count for some of the
    // figures, as the tests on unposted bills and tax ids show.
    Lines firm(const std::string &scope = "MONTH") const
    {
        return tagged(company.run("FIRM_SUMMARY", {"PERIOD_YM|202609", "SCOPE|" + scope}), "FIRM");
    }

    // This report is given no period, so it looks at all the years.
    Lines health(const std::string &tag) const { return tagged(company.run("HEALTH_CHECK"), tag); }
};

// Compares the whole output, so a stray finding line fails as well. The summaries are written even
// when everything is zero, and the Buddhist period 256909 comes back as 202609.
TEST_F(Findings, ACleanCompanyHasNone)
{
    EXPECT_THAT(company.run("HEALTH_CHECK").output,
                ElementsAre(StartsWith("COMPANY|บริษัท"),
                            "SUMMARY|NEG_STOCK=0|UNPOSTED_GL=0|UNCLAIMED_VAT=0|UNCLAIMED_VAT_AMT=0.00|BAD_TAXID=0"));
    EXPECT_THAT(
        company.run("TAX_AUDIT_RADAR", {"PERIOD_YM|256909"}).output,
        ElementsAre(EndsWith("|1111-00, 1111-50|1154-00|2135-00"),
                    "VAT_RECON|202609|0.00|0.00|0.00|0.00|0.00|0.00|2135-00|1154-00",
                    "SUMMARY|PERIOD_YM=202609|CASH_OPEN=0.00|CASH_NEG_DAYS=0|DUP_VAT=0|DUP_VAT_AMT=0.00|EXP_VAT=0|"
                    "EXPIRING_VAT=0|EXPIRED_VAT=0|EXP_VAT_AMT=0.00|OE_NO_WHT=0|OE_NO_WHT_AMT=0.00"));
}

// A quarter of a unit below zero is a finding, a hundred-millionth is not: such a remainder is
// left by arithmetic and would be shown as -0.0000.
TEST_F(Findings, NegativeStockIgnoresRoundingDust)
{
    company.set("STLOC", {{"STKCOD", "P-0001"}, {"LOCCOD", "01"}}, {{"LOCBAL", "-0.25"}});
    company.set("STLOC", {{"STKCOD", "P-0002"}}, {{"LOCBAL", "-0.00000001"}});
    EXPECT_THAT(health("NEG_STOCK"), ElementsAre(AllOf(StartsWith("P-0001|"), EndsWith("|01|-0.2500"))));
    EXPECT_THAT(firm(), Contains("NEG_STOCK=1"));
}

// The three bills that count lie in the month, in another month of that year and in the year
// before, so the scopes give 1, 2 and 3. The others each differ from them in one respect that
// takes them off the list.
TEST_F(Findings, ABillIsUnpostedWithoutItsFlagAndWithoutAVoucher)
{
    const auto bill = [&](const char *table, const char *number, const char *date, Cells more = {}) {
        more.insert({{"RECTYP", "3"},
                     {"DOCNUM", number},
                     {"DOCDAT", date},
                     {"CUSCOD", "C1"},
                     {"SUPCOD", "S1"},
                     {"NETAMT", "107"}});
        plant(table, more);
    };
    bill("ARTRN", "MONTH", "20260930");
    // An N in the flag has to be treated like a blank one.
    bill("APTRN", "YEAR", "20261001", {{"POSTGL", "N"}});
    bill("ARTRN", "EVER", "20251231");
    bill("ARTRN", "FLAGGED", "20260901", {{"POSTGL", "Y"}});
    bill("ARTRN", "VOUCHED", "20260901");
    // The voucher bears the number of the bill, and that is what shows the bill as posted although
    // its flag is blank.
    voucher("VOUCHED", "20260901", "1130-01", "4100-01", "107");
    bill("ARTRN", "CANCELLED", "20260901", {{"DOCSTAT", "C"}});
    bill("ARTRN", "FORWARD", "20260901", {{"NXTSEQ", " -1"}});
    bill("ARTRN", "DELETED", "20260901");
    // The row is looked up first, as remove needs its position. Were deleted rows still read,
    // DELETED would appear among the findings.
    company.edit([](books::Company &open) {
        open.table("ARTRN").remove(open.table("ARTRN").find({{"DOCNUM", "DELETED"}}).value());
    });

    // Sales come before purchases, and within the sales the order is that of planting, not of the
    // dates.
    EXPECT_THAT(health("UNPOSTED_GL"), ElementsAre("ขาย|MONTH|20260930|C1|107.00", "ขาย|EVER|20251231|C1|107.00",
                                                   "ซื้อ|YEAR|20261001|S1|107.00"));
    EXPECT_THAT(firm("MONTH"), Contains("UNPOSTED_GL=1"));
    EXPECT_THAT(firm("YEAR"), Contains("UNPOSTED_GL=2"));
    EXPECT_THAT(firm("ALL"), Contains("UNPOSTED_GL=3"));
}

// DASHES passes because its dashes are ignored and the 13 digits left equal goodId, while SHORT
// has 12 digits. The bar in the name of EMPTY must come out as a slash, or it would add a field to
// the line.
TEST_F(Findings, TaxIdsAreJudgedButThirteenZerosPass)
{
    plant("ARMAS", {{"CUSCOD", "EMPTY"}, {"CUSNAM", "ก|ข"}});
    plant("ARMAS", {{"CUSCOD", "ZEROS"}, {"TAXID", noId}});
    plant("APMAS", {{"SUPCOD", "SHORT"}, {"TAXID", "010550000000"}});
    plant("APMAS", {{"SUPCOD", "DASHES"}, {"TAXID", "0-10550000000-3"}});
    plant("ISTAX", {{"TAXNUM", "DIGIT"}, {"TAXDAT", "20260801"}, {"TAXPRD", "20260901"}, {"TAXID", "0105500000004"}});
    plant("ISTAX", {{"TAXNUM", "EARLIER"}, {"TAXDAT", "20260831"}});
    plant("ISTAX", {{"TAXNUM", "ZEROS"}, {"TAXDAT", "20260901"}, {"TAXID", noId}});

    EXPECT_THAT(health("BAD_TAXID"),
                ElementsAre("ARMAS|EMPTY|ก/ข||ไม่ได้ระบุเลขผู้เสียภาษี", "APMAS|SHORT||010550000000|ไม่ใช่ตัวเลข 13 หลัก",
                            "ISTAX|DIGIT||0105500000004|หลักตรวจสอบไม่ถูกต้อง (mod 11)", StartsWith("ISTAX|EARLIER|")));
    // DIGIT belongs to September by its TAXPRD although it is dated in August; EARLIER has no
    // period and goes by its date, so it joins at YEAR. The faulty ids of customers and suppliers
    // are not in these counts.
    EXPECT_THAT(firm("MONTH"), Contains("BAD_TAXID=1"));
    EXPECT_THAT(firm("YEAR"), Contains("BAD_TAXID=2"));
}

// Days run to 30 September: from 4 May they are 27 + 30 + 31 + 31 + 30 = 149, one short of the
// list. Ages 150 to 180 are expiring, and from 181 they are expired.
TEST_F(Findings, UnclaimedInvoicesAgeFromTheEndOfTheMonth)
{
    for (const auto &[number, date] : Cells{{"LATER", "20261001"},
                                            {"NOW", "20260901"},
                                            {"ONE", "20260831"},
                                            {"D149", "20260504"},
                                            {"D150", "20260503"},
                                            {"D180", "20260403"},
                                            {"D181", "20260402"},
                                            {"SIX", "20260301"},
                                            {"SEVEN", "20260228"}})
        purchaseVat(number, date);
    // NEWNUM marks an invoice as claimed. ORPHAN is not cancelled itself, but the purchase with
    // its number is, which must take it off the list too.
    purchaseVat("CLAIMED", "20260101", {{"NEWNUM", "01/001"}});
    purchaseVat("CANCELLED", "20260101", {{"DOCSTAT", "C"}});
    purchaseVat("ORPHAN", "20260101");
    plant("APTRN", {{"DOCNUM", "ORPHAN"}, {"DOCSTAT", "C"}});

    // Expiring invoices come first, led by the one closest to its end, and the expired ones follow
    // with the latest first.
    EXPECT_THAT(radar("EXP_VAT"),
                ElementsAre("D180|RD180|20260403|ผู้ขาย|100.00|7.00|180|EXPIRING", EndsWith("|150|EXPIRING"),
                            EndsWith("|181|EXPIRED"), StartsWith("SIX|"), StartsWith("SEVEN|")));
    EXPECT_THAT(radar("SUMMARY").at(0), HasSubstr("|EXP_VAT=5|EXPIRING_VAT=2|EXPIRED_VAT=3|EXP_VAT_AMT=35.00|"));
    // The firm's groups go by calendar months, not days: LATER and NOW are current, ONE to SIX are
    // one to six months old, and SEVEN, of February, is over six. All nine at 7.00 make 63.00.
    EXPECT_THAT(firm(), IsSupersetOf({"UNCLAIMED_VAT_CNT=9", "UNCLAIMED_VAT_AMT=63.00", "UNCLAIMED_VAT_CUR=2",
                                      "UNCLAIMED_VAT_1_6=6", "UNCLAIMED_VAT_OVER6=1"}));
    EXPECT_THAT(health("SUMMARY").at(0), HasSubstr("|UNCLAIMED_VAT=9|UNCLAIMED_VAT_AMT=63.00|"));
}

// A1 and A2 match because case is ignored. The rest show what keeps invoices apart: another tax
// id, a negative VAT, another name where the id is all zeros, and no invoice number at all.
TEST_F(Findings, AnInvoiceIsRepeatedOnlyByItsOwnSupplier)
{
    purchaseVat("A1", "20260815", {{"REFNUM", "inv-1"}});
    purchaseVat("A2", "20260915", {{"REFNUM", "INV-1"}});
    purchaseVat("OTHER", "20260915", {{"REFNUM", "INV-1"}, {"TAXID", otherId}});
    purchaseVat("CREDIT", "20260916", {{"REFNUM", "INV-1"}, {"VAT01", "-7"}});
    purchaseVat("NAMED1", "20260915", {{"REFNUM", "INV-1"}, {"TAXID", noId}, {"DESCRP", "ก"}});
    purchaseVat("NAMED2", "20260915", {{"REFNUM", "INV-1"}, {"TAXID", noId}, {"DESCRP", "ข"}});
    for (const char *number : {"BLANK1", "BLANK2"})
        purchaseVat(number, "20260915", {{"REFNUM", ""}});

    // One repeat in the month is enough: A1 is of August, yet both are counted, 2 × 7.00 = 14.00.
    // In October, when neither is dated, the pair is not reported.
    EXPECT_THAT(radar("DUP_VAT"), ElementsAre(goodId + "|INV-1|2|14.00|A2|ผู้ขาย"));
    EXPECT_THAT(radar("DUP_VAT", "202610"), IsEmpty());
}

// The limit is on NETVAL, before VAT: 1000 is reported and 999.99 is not, though NETAMT is 1070
// for both. GOODS is left out by its RECTYP.
TEST_F(Findings, ExpensesFromAThousandBahtNeedWithholding)
{
    const auto expense = [&](const char *number, const char *base, Cells more = {}) {
        more.insert({{"RECTYP", "7"},
                     {"DOCNUM", number},
                     {"DOCDAT", "20260910"},
                     {"SUPCOD", "X1"},
                     {"REFNUM", "B1"},
                     {"NETVAL", base},
                     {"NETAMT", "1070"}});
        plant("APTRN", more);
    };
    plant("APMAS", {{"SUPCOD", "X1"}, {"PRENAM", "หจก."}, {"SUPNAM", "ช่างดี"}});
    expense("AT", "1000");
    expense("BELOW", "999.99");
    expense("WITHHELD", "5000", {{"TAX", "150"}});
    expense("CERTIFIED", "5000");
    // A certificate counts if its REFNUM is the number of the expense itself.
    plant("ISTAX", {{"REFNUM", "CERTIFIED"}, {"TAXTYP", "S53"}});
    expense("PAIDLATER", "5000");
    // Here the certificate names the payment PS1, and the APRCPIT row ties that payment to the
    // expense, so the search has to go through both tables.
    plant("APRCPIT", {{"RCPNUM", "PS1"}, {"DOCNUM", "PAIDLATER"}});
    plant("ISTAX", {{"REFNUM", "PS1"}, {"TAXTYP", "S53"}});
    expense("CANCELLED", "5000", {{"DOCSTAT", "C"}});
    expense("OCTOBER", "5000", {{"DOCDAT", "20261001"}});
    expense("GOODS", "5000", {{"RECTYP", "3"}});

    EXPECT_THAT(radar("OE_NO_WHT"), ElementsAre("AT|20260910|X1|หจก. ช่างดี|B1|1000.00|1070.00"));
}

// Both cash accounts are taken together: 60 brought forward and 40 in August open September at
// 100. TOZERO leaves exactly 0.00, which is no finding.
TEST_F(Findings, CashIsOverdrawnOnEveryDayThatClosesBelowZero)
{
    plant("GLBAL", {{"ACCNUM", "1111-00"}, {"BEGLY", "60"}});
    voucher("V1", "20260831", "1111-50", "3100-00", "40");
    voucher("TOZERO", "20260905", "5200-01", "1111-00", "100");
    voucher("BELOW", "20260910", "5200-01", "1111-00", "0.01");
    // OUT alone would overdraw the day, but IN on the same date lets it close at -0.01 - 400 + 500
    // = 99.99. The 11th is reported without any movement because the balance stays below zero.
    voucher("OUT", "20260912", "5200-01", "1111-00", "400");
    voucher("IN", "20260912", "1111-00", "3100-00", "500");

    EXPECT_THAT(radar("CASH_NEG"), ElementsAre("20260910|0.00|0.00|0.01|-0.01", "20260911|-0.01|0.00|0.00|-0.01"));
    EXPECT_THAT(radar("SUMMARY").at(0), HasSubstr("|CASH_OPEN=100.00|CASH_NEG_DAYS=2|"));
}

// The ledger's output VAT is 140 less the credit note's 70. The debit of CREDIT counts because its
// number is that of a credit note in ARTRN; debits that close a month must not lower the figure.
TEST_F(Findings, AMonthWithoutPurchasesIsClosedOnOneVatAccount)
{
    voucher("AUGUST", "20260810", "1130-01", "2135-00", "35");
    voucher("SALE", "20260901", "1130-01", "2135-00", "140");
    plant("ARTRN", {{"DOCNUM", "CREDIT"}, {"RECTYP", "5"}});
    voucher("CREDIT", "20260902", "2135-00", "1130-01", "70");
    // Field 2 is the output VAT according to the ledger, between the sales register's total and
    // the difference.
    const auto ledgerVat = [&] { return fieldsOf(radar("VAT_RECON").at(0)).at(2); };
    EXPECT_EQ(ledgerVat(), "70.00");

    // Clears the 35 left from August, so September's own 70 must stay as it was.
    voucher("CLOSE08", "20260907", "2135-00", "2120-01", "35");
    EXPECT_EQ(ledgerVat(), "70.00");
    // Clears the rest: 35 + 140 - 70 - 35 - 70 = 0. With the account at zero, one more baht from
    // STRAY is no longer a closing and has to show.
    voucher("CLOSE09", "20260930", "2135-00", "2120-01", "70");
    EXPECT_EQ(ledgerVat(), "70.00");
    voucher("STRAY", "20260930", "2135-00", "2120-01", "1");
    EXPECT_NE(ledgerVat(), "70.00");
}

// A record belongs to the month of its VATPRD, or of its VATDAT if it has no period: 70 - 7 = 63
// for sales. PULLED is thus September's though dated in July, and DEFERRED is October's.
TEST_F(Findings, TheMonthsTaxesAreThoseOfItsReturns)
{
    plant("ISVAT", {{"VATREC", "S"}, {"VATPRD", "20260901"}, {"VAT01", "70"}});
    plant("ISVAT", {{"VATREC", "S"}, {"VATDAT", "20260930"}, {"VAT01", "-7"}});
    purchaseVat("PULLED", "20260715", {{"VATPRD", "20260901"}, {"NEWNUM", "1"}, {"VAT01", "21"}});
    purchaseVat("WAITING", "20260915");
    purchaseVat("DEFERRED", "20260915", {{"VATPRD", "20261001"}, {"NEWNUM", "2"}});
    // The first three are counted as one form, 3 × 30.10 = 90.30, and the next two as the other,
    // 60.20. The last four must fall into neither.
    for (const char *form : {"S03", "pnd3", "3", "S53", "53", "Z53", "Z03", "z53", "S01"})
        plant("ISTAX", {{"TAXTYP", form}, {"TAXPRD", "20260901"}, {"TAXAMT", "30.10"}});
    voucher("SALES", "20260901", "1130-01", "2135-00", "63");
    voucher("BUYS", "20260915", "1154-00", "2120-01", "21");
    voucher("CLOSING", "20260930", "2135-00", "1154-00", "21");

    EXPECT_THAT(firm(), IsSupersetOf({"OUTPUT_VAT=63.00", "INPUT_VAT=21.00", "PND3_CNT=3", "PND3_TAX=90.30",
                                      "PND53_CNT=2", "PND53_TAX=60.20", "PERIOD_YM=202609", "SCOPE=MONTH"}));
    // WAITING makes the registers differ: the reconciliation counts it, 21 + 7 = 28, against 21 in
    // the ledger, while INPUT_VAT above leaves it out. The closing voucher lowers neither side.
    EXPECT_THAT(radar("VAT_RECON"), ElementsAre("202609|63.00|63.00|0.00|28.00|21.00|7.00|2135-00|1154-00"));
}

TEST_F(Findings, ABadJobOrTableIsAFailureAndNeverACleanResult)
{
    EXPECT_THAT(company.run("FIRM_SUMMARY", {"PERIOD_YM|202613"}).reply, StartsWith("ERR|BAD_DATE"));
    EXPECT_THAT(company.run("FIRM_SUMMARY", {"SCOPE|WEEK"}).reply, StartsWith("ERR|BAD_VALUE"));
    // Cuts the table off after 100 bytes, so it can no longer be read. Each report must then name
    // the table and give no output, not even findings from the tables read before.
    std::filesystem::resize_file(company.folder() / "ISVAT.DBF", 100);
    for (const char *mode : {"HEALTH_CHECK", "TAX_AUDIT_RADAR", "FIRM_SUMMARY"}) {
        const support::JobOutcome outcome = company.run(mode);
        EXPECT_THAT(outcome.reply, AllOf(StartsWith("ERR|"), HasSubstr("ISVAT")));
        EXPECT_THAT(outcome.output, IsEmpty());
    }
}

// The limits keep the sample useful: at least one or two findings of each kind, but no more than
// six. A change to the sample data may have to be balanced here.
TEST(SampleCompany, HasAFewOfEachFindingAndIsNotChangedByLookingForThem)
{
    const TestCompany company;
    // Takes the contents as well as the times, since a file rewritten within the clock's
    // resolution could keep its time.
    const auto state = [&] {
        std::map<std::filesystem::path, std::filesystem::file_time_type> times;
        for (const auto &entry : std::filesystem::directory_iterator(company.folder()))
            times[entry.path()] = entry.last_write_time();
        return std::pair(times, support::filesIn(company.folder()));
    };
    const auto before = state();

    const auto health = company.run("HEALTH_CHECK");
    for (const char *tag : {"NEG_STOCK", "UNPOSTED_GL", "UNCLAIMED_VAT", "BAD_TAXID"})
        EXPECT_THAT(tagged(health, tag), SizeIs(AllOf(Ge(2u), Le(6u)))) << tag;
    const auto december = company.run("TAX_AUDIT_RADAR", {"PERIOD_YM|202612"});
    for (const char *tag : {"CASH_NEG", "DUP_VAT", "EXP_VAT", "OE_NO_WHT"})
        EXPECT_THAT(tagged(december, tag), SizeIs(AllOf(Ge(1u), Le(6u)))) << tag;
    const auto march = company.run("TAX_AUDIT_RADAR", {"PERIOD_YM|202603"});
    // The three lines are the company, the reconciliation and the summary, so March has no
    // findings.
    EXPECT_EQ(march.output.size(), 3u);
    const Lines reconciled = fieldsOf(tagged(march, "VAT_RECON").at(0));
    // Makes sure that there was VAT to reconcile; without sales the differences in fields 3 and 6
    // would be zero anyway.
    EXPECT_NE(reconciled[1], "0.00");
    EXPECT_EQ(reconciled[3] + ' ' + reconciled[6], "0.00 0.00");
    EXPECT_TRUE(company.run("FIRM_SUMMARY", {"PERIOD_YM|202612"}).ok());
    auditorPack(company, 2026);

    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print the contents of the tables on
    // failure.
    EXPECT_TRUE(state() == before);
}

} // namespace
