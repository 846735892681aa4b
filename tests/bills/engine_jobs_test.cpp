// What the engine is told about an import, and how its answers are read.
#include "app/engine/batch.h"
#include "app/engine/engine_runner.h"
#include "app/engine/job_lines.h"
#include "app/engine/preflight.h"
#include "app/foundation/error.h"
#include "app/foundation/json.h"
#include "tests/app_support/event_loop.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/app_support/test_environment.h"

#include <QDir>
#include <QRegularExpression>

namespace kavolin {
namespace {

using support::await;

// Damaged JSON is refused in one of the two calls here, parsing or building, and both count as a
// refusal in the tests below, which only expect an Error from the whole chain.
PreparedJob job(const QByteArray &json)
{
    return PreparedJob::fromJson(parseJson(json));
}

// Joins the lines with spaces so that a whole job compares as one string. A space inside a value,
// as in "red XL", therefore looks just like the end of a line. The folder is "D", which is why
// DATADIR|D stands in each expected text.
QString linesOf(const QByteArray &json)
{
    return buildJobLines("D", job(json)).join(' ');
}

// The values are picked for their edges: bars in remark and stkdes, a null supcod, a quantity
// written as 2.0, and amounts whose third decimal decides the rounding. As a double, 0.125 is
// exact and goes up to 0.13, while 1.005 lies slightly below its decimal form and goes down to
// 1.00.
const QByteArray sale = R"({"header":{"prefix":"IV","docdat":"20260507","cuscod":"","supcod":null,"remark":"a|b",
    "amount":100,"discamt":0.125,"aftdisc":1.005,"total":-0.004,"netval":1,"vatamt":1,"netamt":1234.5},"lines":[
    {"stkcod":"P1","stkdes":"red|XL","qty":2.0,"unitpr":12.34567,"line_disc":0,"trnval":1,"netval":1,"tfactor":1}]})";

TEST(JobLines, WriteEachValueInItsFormAndKeepBarsOutOfThem)
{
    // Without a mode the job is a SALES_COMMIT, and fields that the JSON lacks still get a line,
    // some with a default such as VATRAT|7, CUTBAL|Y or warehouse 01. Amounts get two places, so
    // -0.004 becomes -0.00 with its sign kept, but the quantity stays 2.0 as it was written.
    EXPECT_EQ(linesOf(sale),
              "MODE|SALES_COMMIT DATADIR|D BACKUP|NONE DOCNUM| PREFIX|IV DOCTYP| RECTYP|3 VAT|Y VATRAT|7 CUSCOD| "
              "SLMCOD| DEPCOD| DOCDAT|20260507 PAYTRM|0 AMOUNT|100.00 DISCAMT|0.13 AFTDISC|1.00 TOTAL|-0.00 "
              "NETVAL|1.00 VATAMT|1.00 NETAMT|1234.50 REMARK|a b USERID|MORVANE CUTBAL|Y POSTGL|N "
              "LINE|P1|red XL|01|2.0|12.35|0.00|1.00|1.00|1");
    // The mode is understood in small letters too. A quotation gives the unit price four places,
    // 12.3457 where the sale has 12.35, and 1e-7 is written out, with no exponent. mid(1) drops
    // the opening brace of the copy, because the text put before it brings its own.
    EXPECT_THAT(linesOf(R"({"mode":"qt_commit",)" + QByteArray(sale).replace("2.0", "1e-7").mid(1)),
                Holds("LINE|P1|red XL|01|0.0000001|12.3457|"));
    // A master record writes only the header fields that it is given. The null taxid gives no line
    // at all, unlike the empty cuscod of the sale, which gives an empty one.
    EXPECT_EQ(linesOf(R"({"mode":"MASTER_UPSERT","header":{"target":"ARMAS","taxid":null,"cusnam":"A|B"},"lines":[]})"),
              "MODE|MASTER_UPSERT DATADIR|D BACKUP|NONE USERID|MORVANE TARGET|ARMAS CUSNAM|A B");
    // The 1 in the lines is no object, yet this mode builds its job all the same, and the empty
    // header gives zeros and empty values.
    EXPECT_TRUE(linesOf(R"({"mode":"VAT_COMMIT","header":{},"lines":[1]})")
                    .endsWith("ORGNUM|0 AMT01|0.00 VAT01|0.00 AMTRAT0|0.00 LATE| REMARK|"));
}

TEST(JobLines, RefuseAJobThatLacksSomething)
{
    // Each pair spoils one thing in the good job. A renamed key takes a field away, the quotes
    // turn the amount 100 into a text, and ":[1," puts a bare number where the first line object
    // should stand.
    const std::pair<const char *, const char *> damages[] = {{"prefix", "x"},         {"stkcod", "x"}, {"netamt", "x"},
                                                             {":100,", R"(:"100",)"}, {"header", "x"}, {"lines", "x"},
                                                             {":[", ":[1,"}};
    // QByteArray::replace changes the array in place, so each round damages a fresh copy and
    // leaves the shared sale whole.
    for (const auto &[sound, damaged] : damages)
        EXPECT_THROW(linesOf(QByteArray(sale).replace(sound, damaged)), Error) << sound;
}

TEST(Batch, GivesEachJobItsOwnResult)
{
    // The 3 is the number of jobs sent, so exactly three results come back, whatever the text
    // holds. Job 2 answers twice and the later answer stands. Job 3 has no valid answer: one line
    // lacks the closing bar and the other starts with a space. The numbers x, 4 and -1 belong to
    // no job.
    const auto results = parseBatchOutput("RESULT|2|ERR|replaced\r\nRESULT|2|ok|DOCNUM=IV001|=x\r\n"
                                          "RESULT|1|ERR|VFP_ERR 1705|locked\nRESULT|3|OK\n RESULT|3|OK|\n"
                                          "RESULT|x|OK|\nRESULT|4|OK|\nRESULT|-1|OK|\n",
                                          3);
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(std::tie(results[0].ok, results[0].text), std::tuple(false, "ERR|VFP_ERR 1705|locked"));
    // The text starts with OK in capitals although the engine wrote "ok". The part "=x" stays in
    // the text but has no name, so it gives no entry in the values.
    EXPECT_EQ(std::tie(results[1].ok, results[1].text), std::tuple(true, "OK|DOCNUM=IV001|=x"));
    EXPECT_EQ(results[1].values, (QMap<QString, QString>{{"DOCNUM", "IV001"}}));
    // A job without an answer must count as failed, and its text says that no result was received.
    EXPECT_FALSE(results[2].ok);
    EXPECT_THAT(results[2].text, Holds("ไม่ได้รับผลลัพธ์"));
}

TEST(Batch, FailsAsAWholeWhenItCannotBeBuiltOrRun)
{
    const support::TestEnvironment world;
    EngineRunner engine(locateEngineExecutable(world.environment.programDir), world.environment);
    int runs = 0;
    engine.telemetryHook = [&](const UsageEvent &) { ++runs; };
    const QString nowhere = world.path("nowhere");

    // The second job is empty and cannot be built. The whole batch throws before the engine
    // starts, so the good first job is not committed alone. An empty batch has nothing to run and
    // gives an empty list.
    EXPECT_THROW(await(engine.commitBatch(nowhere, "sales_invoice", {job(sale), job("{}")})), Error);
    EXPECT_TRUE(await(engine.commitBatch(nowhere, "sales_invoice", {})).isEmpty());
    EXPECT_EQ(runs, 0);

    // Here both jobs can be built, but the folder does not exist. The call does not throw: each
    // job gets the failure as its own ERR result, so the results still pair up with the jobs.
    const auto results = await(engine.commitBatch(nowhere, "sales_invoice", {job(sale), job(sale)}));
    ASSERT_EQ(results.size(), 2);
    EXPECT_TRUE(!results[1].ok && results[1].text.startsWith("ERR|"));
    // A preflight that cannot run still gives an issue, so the failure cannot be taken for a clean
    // check. Its message is for the user and must not show the raw ERR| form.
    const auto issues = await(engine.preflight(nowhere, "sales_invoice", {job(sale)}));
    ASSERT_EQ(issues.size(), 1);
    EXPECT_THAT(issues[0].message, testing::AllOf(Holds("ก่อนนำเข้าได้: "), testing::Not(Holds("ERR|"))));
    EXPECT_EQ(QDir(world.environment.tempDir).entryList({"mv_*"}), QStringList());
}

// Flattens each issue to "bill / field / message", so that one substring can check the end of the
// bill list, the field and the start of the message together.
QStringList described(const QList<ValidationIssue> &issues)
{
    QStringList texts;
    for (const auto &[billRef, field, message] : issues)
        texts << billRef + " / " + field + " / " + message;
    return texts;
}

TEST(Preflight, SendsEachKeyOnceAndNamesTheBillsOfEachFinding)
{
    // Customer and product codes are trimmed and put in capitals before they are compared, so c1
    // and " C1 " become one question, and so do p1 and P1. A product is asked about once for each
    // warehouse, with 01 where the line names none, and the blank product is left out.
    QList<PreparedBill> bills{
        job(R"({"bill_ref":"B1","header":{"docdat":"2026-05-07","cuscod":"c1"},"lines":[{"stkcod":"p1"},{"stkcod":"P1"}]})"),
        job(R"({"bill_ref":"B2","header":{"cuscod":" C1 "},"lines":[{"stkcod":"P1","loccod":"02"},{"stkcod":" "}]})")};
    // Four bills share one number, but the findings below name just the first three. The number is
    // trimmed and its bar becomes a space, while its small letters stay: " qt|1 " is asked about
    // as "qt 1".
    for (const QByteArray ref : {"D1", "D2", "D3", "D4"})
        bills << job(R"({"header":{"docdat":"20260507","docnum":" qt|1 "},"bill_ref":")" + ref + "\"}");
    const PreflightKeys keys("quotation", bills);
    EXPECT_EQ(keys.jobLines().join(' '), "LINE|LOCK|ISRUN,OESO,OESOIT LINE|DATE|20260507 LINE|CUS|C1 LINE|STK|P1|01 "
                                         "LINE|STK|P1|02 LINE|DOC|qt 1|QT_COMMIT||");
    // A price list asks only about the dates, and tries no lock. A customer master asks only for
    // its locks, not whether its own code C9 exists, since the import may be what creates it.
    EXPECT_EQ(PreflightKeys("price_list", bills).jobLines(), QStringList{"LINE|DATE|20260507"});
    EXPECT_EQ(PreflightKeys("master_customer", {job(R"({"header":{"target":"ARMAS","cuscod":"C9"}})")}).jobLines(),
              QStringList{"LINE|LOCK|ARMAS,ARBAL"});

    // Seven lines count, and the others are skipped for a missing part, a leading space or an
    // unknown kind. Nobody asked about supplier %2, so its finding is put down to "Excel"; the
    // code also looks like a QString::arg marker and must reach the message unchanged. Both lines
    // of B1 use P1 in warehouse 01, so B1 is named twice there.
    EXPECT_THAT(described(keys.issuesOf("missing|cus|c1\nMISSING|STK|P1\nMISSING|LOC|P1|01\nMISSING|SUP|%2\n"
                                        "PERIOD_ERR|20260507|x|PERIOD_LOCKED\nLOCK_ERR|ARTRN|CANNOT|RLOCK\n"
                                        "MISSING|LOC|P1\nPERIOD_ERR|20260507\n MISSING|CUS|C1\nMISSING|X|C1\n"
                                        "DUP_DOCNUM|OESO|qt 1|QT_COMMIT|\nDUP_DOCNUM|OESO|qt 1|QT_COMMIT")),
                testing::ElementsAre(Holds("B1, B2 / cuscod / ไม่พบรหัสลูกค้า \"C1\""), Holds("B1, B2 / stkcod"),
                                     Holds("B1, B1 / loccod"), Holds("Excel / supcod / ไม่พบรหัสผู้จำหน่าย \"%2\""),
                                     Holds("D1, D2, D3 / docdat / งวดบัญชีของวันที่ 20260507 ถูกล็อก"),
                                     Holds("ARTRN.DBF กำลังถูกล็อกโดยโปรแกรม Express (CANNOT RLOCK)"),
                                     Holds("D1, D2, D3 / docnum / เลขที่เอกสาร \"qt 1\" มีอยู่แล้วใน Express (OESO)")));
}

// Each bill that its book numbers takes the book's next number in turn: it is asked about on its own, in its place.
TEST(Preflight, AsksAboutTheNumberOfEachBillInTheOrderOfTheFile)
{
    QList<PreparedBill> bills;
    // A typed number is asked about once, so A4 adds no line to the IV1 of A2. The blank numbers
    // of A1, A3 and A5 each keep a line of their own, in file order, because each will take a
    // further number from the book.
    for (const auto &[ref, number] :
         {std::pair<QByteArray, QByteArray>{"A1", ""}, {"A2", "IV1 "}, {"A3", ""}, {"A4", "IV1"}, {"A5", " "}})
        bills << job(R"({"header":{"prefix":" iv","docnum":")" + number + R"("},"bill_ref":")" + ref + "\"}");
    const PreflightKeys keys("sales_invoice", bills);
    EXPECT_THAT(keys.jobLines().filter(QRegularExpression("^LINE\\|(BOOK|DOC)\\|")),
                testing::ElementsAre("LINE|BOOK|iv|SALES_COMMIT", "LINE|DOC||SALES_COMMIT|N|iv",
                                     "LINE|DOC|IV1|SALES_COMMIT|N|iv", "LINE|DOC||SALES_COMMIT|N|iv",
                                     "LINE|DOC||SALES_COMMIT|N|iv"));
    // The 3 at the end leads to A3, whose blank number would become IV1 before A4 can use it. The
    // same finding without that place is skipped, and so is a missing book without its type.
    EXPECT_THAT(described(keys.issuesOf("NUMBERED_BEFORE|IV1|SALES_COMMIT|N|3\nmissing|book|iv|SALES_COMMIT|IV HS\n"
                                        "NUMBERED_BEFORE|IV1|SALES_COMMIT|N\nMISSING|BOOK|iv\n")),
                testing::ElementsAre(Holds("A2, A4 / docnum / เลขที่เอกสาร \"IV1\" เป็นเลขที่ที่ Express จะให้กับรายการ A3 "),
                                     Holds("A1, A2, A3 / prefix / ไม่พบเล่มเอกสาร \"iv\" ประเภท IV HS ใน Express")));
}

// The commit locks only what it writes, so that Express may meanwhile edit a voucher that no bill of it posts. What
// a job writes is read off the lines that it carries: a receipt carries no POSTGL, and posts no voucher.
TEST(Preflight, TriesTheLocksOfTheTablesThatTheCommitWrites)
{
    constexpr auto sale = "ISRUN,ARTRN,ARMAS,ARBAL,STCRD,ISVAT,ARTRNRM";
    // Y counts in either case, and any other text, such as YES or x, counts as no. A sale without
    // cutbal counts as Y, so its stock tables are tried as well. A sales order tries STLOC and
    // STMAS even with cutbal N.
    const std::tuple<const char *, QByteArray, QString> cases[] = {
        {"sales_invoice", R"({"postgl":"N","cutbal":"Y"})", sale + QString(",STLOC,STMAS")},
        {"sales_invoice", R"({"postgl":"Y","cutbal":"n"})", sale + QString(",GLJNL,GLJNLIT,GLBAL")},
        {"sales_invoice", R"({"postgl":"y"})", sale + QString(",GLJNL,GLJNLIT,GLBAL,STLOC,STMAS")},
        {"sales_invoice", R"({"postgl":"YES","cutbal":"x"})", sale},
        {"receipt", R"({"postgl":"Y"})", "ISRUN,ARTRN,ARRCPIT,ARMAS,ARBAL"},
        {"stock_adjust", R"({"cutbal":"Y"})", "ISRUN,STTRN,STCRD,STLOC,STMAS"},
        {"sales_order", R"({"cutbal":"N"})", "ISRUN,OESO,OESOIT,STLOC,STMAS"},
    };
    for (const auto &[module, header, tables] : cases) {
        SCOPED_TRACE(header.toStdString());
        // The first bill posts no voucher and cuts no stock, so the extra tables come from the
        // second one alone: a single bill is enough to add its tables to the lock of the whole
        // import.
        const QList<PreparedBill> bills{job(R"({"bill_ref":"B1","header":{"postgl":"N","cutbal":"N"}})"),
                                        job(R"({"bill_ref":"B2","header":)" + header + "}")};
        // value(0) gives an empty string for an empty list, so a missing LOCK line fails the
        // comparison instead of stopping the test program.
        EXPECT_EQ(PreflightKeys(module, bills).jobLines().value(0), "LINE|LOCK|" + tables);
    }
}

TEST(Preflight, UnderstandsWhatTheRealEngineFinds)
{
    const support::TestEnvironment world;
    EngineRunner engine(locateEngineExecutable(world.environment.programDir), world.environment);
    const QString folder = world.makeCompany("DATA01", 0);
    const auto issuesOf = [&](const QString &moduleKey, const QByteArray &bill) {
        return described(await(engine.preflight(folder, moduleKey, {job(R"({"bill_ref":"B",)" + bill + '}')})));
    };
    using testing::UnorderedElementsAre;
    // The matcher also fixes the number of findings, so the codes without one, สค-01 and 5200-02
    // among them, are proved to pass. Product P-0002 exists, and only its warehouse 09 is
    // reported.
    EXPECT_THAT(issuesOf("sales_invoice", R"("header":{"docdat":"19990101","cuscod":"ก-9"},"lines":[{"stkcod":"X"},
                                             {"stkcod":"สค-01"},{"stkcod":"P-0002","loccod":"09"}])"),
                UnorderedElementsAre(Holds("B / docdat / วันที่ 19990101 อยู่นอกงวด"), Holds("B / cuscod"),
                                     Holds("B / stkcod"), Holds("B / loccod")));
    EXPECT_THAT(issuesOf("payment", R"("header":{"supcod":"S9"},"lines":[{"bill_docnum":"RR9"}])"),
                UnorderedElementsAre(Holds("B / supcod"), Holds("B / bill_docnum / ไม่พบเลขที่บิลซื้อ")));
    // Account 9 is unknown, while 5200-00 exists but is reported for what it is, with a message of
    // its own.
    EXPECT_THAT(issuesOf("gl_journal", R"("lines":[{"accnum":"9"},{"accnum":"5200-00"},{"accnum":"5200-02"}])"),
                UnorderedElementsAre(Holds("B / accnum / ไม่พบรหัสบัญชี"), Holds("B / accnum / รหัสบัญชี \"5200-00\" เป็น")));
}

} // namespace
} // namespace kavolin
