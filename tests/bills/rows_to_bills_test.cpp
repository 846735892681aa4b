// From the rows of a file to bills, and from the server's answer to issues and jobs.
#include "app/exchange/bills/row_reader.h"
#include "app/exchange/bills/validation.h"
#include "app/foundation/json.h"
#include "app/foundation/save_file.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/app_support/test_environment.h"
#include "tests/sheets/handmade_workbook.h"
#include "tests/support/files.h"

namespace kavolin {
namespace {

// Takes the bills through a real file, as an import does, and parses the JSON that would be sent.
// It also holds the separate count to the number of bills in that JSON.
Json billsOf(const QString &moduleKey, const QByteArray &csv, const std::optional<MappingProfile> &profile = {})
{
    const support::TestEnvironment world;
    saveFile(world.path("rows.csv"), csv);
    const ImportBills bills = ExcelRows::rowsToBills(*moduleByKey(moduleKey), world.path("rows.csv"), profile);
    Json parsed = parseJson(bills.json);
    EXPECT_EQ(bills.count, std::ssize(parsed));
    return parsed;
}

TEST(RowsToBills, GathersTheLinesOfABillWhereverTheyStand)
{
    // Headers are matched in any case, and of the two quantity columns the later one wins, so the
    // 9s are ignored. The second row of A joins the first across B, adding its line, while date,
    // supplier and terms stay those of the first row. The Buddhist year 2569 becomes 2026, and
    // 30.9 days are cut to 30.
    const Json bills = billsOf("purchase_bill", "Bill_Ref,qty,docdat,supcod,paytrm,stkcod,QTY,unitpr,vat_mode,note\n"
                                                "A,9,16/12/2569,S1,30.9,P1,\"1,250.5\",฿107,E\n"
                                                "B,9,,S2,NaN,P2,Infinity,abc\n"
                                                ",,,,,,,,,neither a reference nor a product\n"
                                                "A,9,2020-01-01,S3,1,P3,2,100\n"
                                                ",9,,S4,99999999999999999999,P4\n");
    ASSERT_EQ(bills.size(), 3U);
    EXPECT_EQ(
        dumpJson(bills[0]),
        R"({"bill_ref":"A","docnum":"","docdat":"2026-12-16","rcvdat":"","dlvdat":"","supcod":"S1","cuscod":"S1",)"
        R"("refnum":"","youref":"","slmcod":"","depcod":"","paytrm":30,"bill_disc":0.0,"remark":"",)"
        R"("vat_mode":"E","lines":[)"
        R"({"stkcod":"P1","stkdes":"","loccod":"01","qty":1250.5,"unitpr":107.0,"line_disc":0.0},)"
        R"({"stkcod":"P3","stkdes":"","loccod":"01","qty":2.0,"unitpr":100.0,"line_disc":0.0}]})");
    // A number that JSON cannot hold goes out as text instead of turning into 0 or null. The empty
    // vat_mode of B is left out altogether, while A sends its E.
    EXPECT_THAT(dumpJson(bills[1]), Holds(R"("paytrm":"NaN","bill_disc":0.0,"remark":"","lines")"));
    EXPECT_THAT(dumpJson(bills[1]), Holds(R"("qty":"Infinity","unitpr":"abc")"));
    // The dropped note row still counts: the header is row 1 and the last line is row 6.
    EXPECT_EQ(bills[2]["bill_ref"], "ROW_6"); // The row's number in Excel, below the header in row 1.
    // The terms are far beyond a 64-bit integer. They must stay a large number and not wrap round
    // to a small or negative one that would look valid.
    EXPECT_GT(bills[2]["paytrm"], 999);

    EXPECT_THAT([] { billsOf("receipt", "docdat\n"); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("ไฟล์ไม่มีรายการข้อมูล")));
}

// Excel saves an empty row as a line of empty fields, and shows a line break in quotes within its row.
TEST(RowsToBills, NamesARowWithoutReferenceByItsRowInExcel)
{
    const Json bills =
        billsOf("sales_invoice",
                readFile(QString::fromStdString(support::sourceFile("tests/text_files/blank_rows.csv").string())));
    ASSERT_EQ(bills.size(), 2U);
    EXPECT_EQ(bills[0]["bill_ref"], "ROW_2");
    EXPECT_EQ(bills[1]["bill_ref"], "ROW_4");
}

TEST(RowsToBills, KnowsTheQuirksOfEachKind)
{
    // The voucher serves as the reference, and 5/1/2024 is read day first. The first line has a
    // debit, so its trntyp and amount are not sent; the second has no debit or credit, so they
    // are. A line without a line_descrp takes over descrp.
    EXPECT_EQ(dumpJson(billsOf("gl_journal", "voucher,docdat,descrp,line_descrp,accnum,debit,trntyp,amount\n"
                                             "JV01,5/1/2024,both,,A1,100,C,7\nJV01,,other,own,A2,0,C,100\n")),
              R"([{"bill_ref":"JV01","voucher":"JV01","voudat":"2024-01-05","refnum":"","descrp":"both","lines":[)"
              R"({"accnum":"A1","depcod":"","descrp":"both","debit":100.0,"credit":0.0},)"
              R"({"accnum":"A2","depcod":"","descrp":"own","debit":0.0,"credit":0.0,"trntyp":"C","amount":100.0}]}])");

    // The row with amount 0 is skipped. In the other, descrp is preferred to stkdes as the
    // description, and the product code is emptied.
    const Json deposits = billsOf("deposit_pay", "stkcod,stkdes,descrp,amount\nP1,x,skipped,0\nP1,x,deposit,5\n");
    ASSERT_EQ(deposits.size(), 1U);
    EXPECT_EQ(dumpJson(deposits[0]["lines"]), R"([{"stkcod":"","stkdes":"deposit","amount":5.0}])");

    // Rows with the same reference are not gathered into one bill here: three rows of A give two.
    EXPECT_EQ(billsOf("price_list", "bill_ref,stkcod\nA,P1\nA,P1\nA,\n").size(), 2U);
}

// An export writes a line's value and the totals beside the template's columns; the server compares them with what it
// reckons. An empty cell, like a missing column, gives no figure.
TEST(RowsToBills, SendsTheFiguresOfAnExportWhereTheRowHoldsThem)
{
    // The totals come from the first row of the bill. Its vatamt is empty, so none is sent,
    // although the second row holds a 2. Each line has its own trnval, and the second line, whose
    // cell is empty, goes without the field.
    const Json sales = billsOf("sales_invoice", "bill_ref,stkcod,qty,unitpr,trnval,netval,vatamt,netamt\n"
                                                "A,P1,3,33.33,\"1,000.00\",934.58,,abc\nA,P2,1,5,,1,2,3\n");
    EXPECT_EQ(dumpJson(sales[0]["lines"]),
              R"([{"stkcod":"P1","stkdes":"","loccod":"01","qty":3.0,"unitpr":33.33,"line_disc":0.0,"trnval":1000.0},)"
              R"({"stkcod":"P2","stkdes":"","loccod":"01","qty":1.0,"unitpr":5.0,"line_disc":0.0}])");
    EXPECT_EQ(sales[0]["netval"], 934.58);
    EXPECT_FALSE(sales[0].contains("vatamt"));
    EXPECT_EQ(sales[0]["netamt"], "abc");

    EXPECT_EQ(billsOf("stock_adjust", "stkcod,qty,unitpr,trnval\nP1,-3,33.33,-99.99\n")[0]["lines"][0]["trnval"],
              -99.99);
    const Json expense = billsOf("other_expense", "stkcod,amount,netval,vatamt,netamt\nX,1000,934.58,65.42,1000\n");
    EXPECT_THAT(dumpJson(expense[0]).toStdString(),
                testing::HasSubstr(R"("netval":934.58,"vatamt":65.42,"netamt":1000.0,"lines")"));
    EXPECT_FALSE(billsOf("sales_invoice", "stkcod,qty\nP1,1\n")[0].contains("netamt"));
}

// The server names a text that is no number; read as 0, it would slip through as a price of nothing.
TEST(RowsToBills, SendsAnAmountThatIsNoNumberAsTyped)
{
    // A case without a number must be sent as typed. Commas count only between full groups of
    // three after a leading group that is not 0, so "1,07" and "0,500" are refused. The baht sign
    // may stand before or after the figure but not inside it, and exponents and Thai digits are
    // refused. An empty cell is 0.
    const std::pair<QString, std::optional<double>> cases[] = {
        {"1,234.50 บาท", {}},
        {"(107.00)", {}},
        {"1 070", {}},
        {"THB 89.00", {}},
        {"๑๐๗", {}},
        {"หนึ่งร้อย", {}},
        {"5%", {}},
        {"NaN", {}},
        {"", 0},
        {" ฿1,234.5 ", 1234.5},
        {"-2.5e1", {}},
        {"0,500", {}},
        {"1฿07", {}},
        {"107฿", 107},
        {"-฿1,000", -1000},
        {"1,07", {}},
        {"1,0000", {}},
        {",5", {}},
        {"1,,000", {}},
        {"1.000,50", {}},
        {"-12,345,678.9", -12345678.9},
    };
    for (const auto &[typed, number] : cases) {
        SCOPED_TRACE(typed.toStdString());
        const Json sent = number ? Json(*number) : Json(typed.trimmed().toStdString());
        // The quotes keep a comma in the amount from splitting it into two fields of the CSV.
        const QByteArray cell = '"' + typed.toUtf8() + '"';
        const Json sales =
            billsOf("sales_invoice", "bill_ref,paytrm,bill_disc,unitpr\nA," + cell + ',' + cell + ',' + cell + '\n');
        EXPECT_EQ(sales[0]["bill_disc"], sent);
        EXPECT_EQ(sales[0]["lines"][0]["unitpr"], sent);
        // Payment terms are whole days, so 1234.5 is expected as 1234, while the price and the
        // discount keep their decimals.
        EXPECT_EQ(sales[0]["paytrm"], number ? Json(static_cast<qint64>(*number)) : sent);

        // An amount that is no number still makes its row one to import.
        if (!number)
            EXPECT_EQ(billsOf("deposit_pay", "descrp,amount\nx," + cell + '\n').size(), 1U);
    }
}

// Read as empty, such a price would be 0.00 and such a reference would split or join bills unseen.
TEST(RowsToBills, SendsAFormulaWithoutItsResultForTheServerToName)
{
    const auto typed = [](const std::string &text) { return "<c t='inlineStr'><is><t>" + text + "</t></is></c>"; };
    const std::string formula = "<f>A1&amp;\"x\"</f>";
    // In the first row bill_ref, docdat, debit and note hold formulas without a result. In the
    // second, bill_ref has the result JV2, and the debit is a text formula whose result really is
    // empty, so it counts as an empty cell and gives 0.0.
    const std::string rows = "<row>" + typed("bill_ref") + typed("voucher") + typed("voudat") + typed("docdat") +
                             typed("debit") + typed("note") + "</row><row><c t='str'>" + formula + "</c>" +
                             typed("JV1") + "<c/><c>" + formula + "</c><c><f>1+1</f><v></v></c><c>" + formula +
                             "</c></row><row><c t='str'><f>A1</f><v>JV2</v></c>" + typed("JV2") +
                             "<c><v>46372</v></c><c/><c t='str'><f>\"\"</f><v></v></c></row>";
    const support::TestEnvironment world;
    saveFile(world.path("rows.xlsx"), handmade::zipOf(handmade::parts(rows)));
    const ImportBills bills = ExcelRows::rowsToBills(*moduleByKey("gl_journal"), world.path("rows.xlsx"), {});
    // An unsolved formula goes out as an object with its text, and the one in bill_ref also
    // carries the voucher as a name for the bill. The empty voudat falls back to docdat and so to
    // that column's formula. The formula under note is not sent, since no field reads that column.
    // The serial date 46372 stays a text.
    EXPECT_EQ(
        bills.json.toStdString(),
        R"([{"bill_ref":{"formula":"=A1&\"x\"","bill_name":"JV1"},"voucher":"JV1","voudat":{"formula":"=A1&\"x\""},)"
        R"("refnum":"","descrp":"","lines":[{"accnum":"","depcod":"","descrp":"","debit":{"formula":"=1+1"},)"
        R"("credit":0.0}]},{"bill_ref":"JV2","voucher":"JV2","voudat":"46372","refnum":"","descrp":"","lines":[)"
        R"({"accnum":"","depcod":"","descrp":"","debit":0.0,"credit":0.0,"trntyp":"","amount":0.0}]}])");
}

TEST(RowsToBills, TakesTheMappedColumnThenTheConstantThenTheFieldsOwnColumn)
{
    // Mapped headers are matched without regard to case and outer spaces, so " How Many" finds
    // "how many". The profile covers each fallback: qty has a column and a constant, the constant
    // of stkcod is blank and counts as none, and the column for unitpr is not in the file.
    const MappingProfile profile{.columnMap = {{"qty", " How Many"}, {"stkcod", "Item"}, {"unitpr", "gone"}},
                                 .fixedValues = {{"qty", " 1 "}, {"stkcod", " "}}};
    const Json bills =
        billsOf("stock_adjust", "bill_ref,how many,qty,item,stkcod,unitpr\nA,3,9,P1,X,5\nA,,9,,P2\n", profile);
    // In the second row the mapped quantity is empty, so the constant 1 is used and not the 9 of
    // the qty column. The product there has no usable constant and comes from its own column, P2.
    // For unitpr the first row falls back to its own column and gives 5.
    EXPECT_EQ(dumpJson(bills[0]["lines"]), R"([{"stkcod":"P1","stkdes":"","loccod":"01","qty":3.0,"unitpr":5.0},)"
                                           R"({"stkcod":"P2","stkdes":"","loccod":"01","qty":1.0,"unitpr":0.0}])");
}

TEST(RowsToBills, NormalisesOnlyTheDatesThatItKnows)
{
    // A year such as 2569 is taken as Buddhist and lowered by 543, while 2400 is left as it is. A
    // time after the date is cut off, and mixed separators are accepted. What is not recognised,
    // such as a month name, a serial number or Thai digits, is only trimmed, so that nothing is
    // guessed.
    const std::pair<const char *, const char *> dates[] = {
        {"2569-12-16", "2026-12-16"}, {"27/07/2026 20:33:12", "2026-07-27"}, {"2026/1-2T00:00", "2026-01-02"},
        {"2400-01-01", "2400-01-01"}, {"16 Dec 2026", "16 Dec 2026"},        {" 45123 ", "45123"},
        {"๑/๑/๒๕๖๙", "๑/๑/๒๕๖๙"}};
    for (const auto &[typed, normal] : dates)
        EXPECT_EQ(ExcelRows::normaliseDate(typed), normal);
}

TEST(RowsToBills, NoTemplateMissesARequiredColumn)
{
    for (const ExpressModule &module : expressModules()) {
        EXPECT_FALSE(ExcelRows::missesRequiredColumns(module, module.templateColumns)) << module.key.toStdString();
        // With no columns at all, price_list is the one module that misses nothing.
        EXPECT_EQ(ExcelRows::missesRequiredColumns(module, {}), module.key != "price_list") << module.key.toStdString();
    }
    EXPECT_FALSE(ExcelRows::missesRequiredColumns(*moduleByKey("gl_journal"), {" VouDat", "ACCNUM"}));
    // Naming one required column twice does not make up for the other, accnum.
    EXPECT_TRUE(ExcelRows::missesRequiredColumns(*moduleByKey("gl_journal"), {"voudat", "VOUDAT"}));
}

TEST(ServersAnswer, IsTakenApartOrRefused)
{
    // Unknown keys are ignored, jobs may be null, and an empty prepared bill is accepted. The
    // number 7 becomes the text "7", and the total "12.5", sent as text, is read as a number. An
    // amount that is absent counts as 0.
    const Validation answer = parseValidation(
        R"({"note":[{"x":1}],"errors":[{"bill_ref":7,"field":"qty","message":"m"}],"jobs":null,"prepared_bills":[)"
        R"({"bill_ref":"A","header":{"supcod":"S1","total":"12.5","vatamt":1},"lines":[{"errors":[2.0]}]},{}]})");
    EXPECT_EQ(answer.errors, (QList<ValidationIssue>{{"7", "qty", "m"}}));
    ASSERT_EQ(answer.preparedBills.size(), 2);
    const PreparedBill &bill = answer.preparedBills.first();
    EXPECT_EQ(std::tie(bill.billRef, bill.partyCode, bill.netAmount, bill.netValue, bill.vatAmount),
              std::tuple("A", "S1", 0, 12.5, 1));
    // The bill's own JSON is kept as it came: 2.0 is not shortened to 2, and an "errors" key
    // inside a line is not mistaken for the errors of the answer.
    EXPECT_THAT(bill.json, Holds(R"("lines":[{"errors":[2.0]}])"));

    // These are an empty body, an HTML page, an array at the top, an errors value that is no list,
    // jobs of a wrong shape, and JSON that breaks off. Each must throw, because an answer read as
    // having no errors would let the import go on.
    for (const char *body : {"", "<html>", "[]", R"({"errors":"x"})", R"({"jobs":[1]})", R"({"jobs":{"a":{}}})",
                             R"({"jobs":[[]]})", R"({"jobs":[{})"})
        EXPECT_THROW(parseValidation(body), Error) << body;
}

} // namespace
} // namespace kavolin
