// Bad bills and bad requests.
#include "server/validation/validate.h"
#include "tests/server/bills.h"

#include <gmock/gmock.h>

namespace bills {
namespace {

using testing::HasSubstr;

// Joins one key of every entry into a single string, in the array's order, so that one comparison
// checks which entries there are, how many and in what sequence. An empty array gives "", and a
// value that is not a string makes get throw. It serves for "errors" and "prepared_bills" alike.
std::string column(const json &errors, const char *key)
{
    std::string joined;
    for (const json &error : errors)
        joined += (joined.empty() ? "" : " ") + error[key].get<std::string>();
    return joined;
}

// Each row lays its changes over a good template, so whatever is reported comes from the changes
// alone. Bounds are tried from just outside: the template line is 2 × 107 = 214.00, so a line
// discount of 214.01 is refused, and with a discount of 14 the bill discount may reach 200.00 but
// not 200.01.
TEST(BillFaults, EachIsReportedOnceUnderItsColumn)
{
    const struct {
        const char *module;
        // JSON for changed(). Under "lines", {} is a plain copy of the template line: in a journal
        // it is a debit of 100, so {} beside a credit of 99.99 leaves the difference of 0.01 that
        // the message must give.
        const char *changes;
        // Fields in the order in which they are reported, with a field repeated when two lines
        // fail on it, as in "voudat debit debit". Two equal quotation lines of 9e9 give unitpr
        // once, so there the second line is not reported separately.
        const char *columns;
        // Part of the expected message. A row that leaves it out gets "", which HasSubstr finds in
        // any text, so such a row checks the columns only.
        const char *said = "";
    } cases[] = {
        {"sales_invoice", R"({"docdat": "2026-02-30", "cuscod": " ", "lines": [{"stkcod": ""}, {"qty": 0}]})",
         "docdat cuscod stkcod qty", "รายการที่ 2 ของบิล: จำนวนสินค้า (qty)"},
        {"sales_invoice", R"({"lines": []})", "bill_ref"},
        {"sales_invoice", R"({"cuscod": "ลูกค้า00001"})", "cuscod", "ยาว 11 ตัวอักษร กรุณาแก้ให้ไม่เกิน 10"},
        {"sales_invoice", R"({"docnum": "A|B", "cuscod": "é", "line": {"stkcod": "A\nB"}})", "docnum cuscod stkcod"},
        {"sales_invoice", R"({"cuscod": "\ufffd", "remark": "\ufffd"})", "cuscod remark", "UTF-8"},
        // A character that Express's code page lacks would be written as "?": it is named, in every kind of field.
        {"sales_invoice", R"({"remark": "Chill 25°C"})", "remark",
         "มีอักขระ \"°\" ที่ Express เก็บไม่ได้ (จะกลายเป็น ?) กรุณาแทนด้วยอักษรไทย อังกฤษ ตัวเลข หรือเครื่องหมายทั่วไป"},
        {"sales_invoice", R"({"line": {"stkdes": "🔥 ส่งฟรี", "unitpr": "100 ฿"}})", "stkdes", "\"🔥\""},
        {"sales_invoice", R"({"docdat": "2026-12-16½", "line": {"qty": "1½"}})", "docdat qty", "\"½\""},
        {"master_customer", R"({"cusnam": "Nguyễn Văn A", "taxid": "0105500000002™"})", "cusnam taxid", "\"ễ\""},
        {"sales_invoice", R"({"paytrm": 1000, "vat_mode": "X"})", "paytrm vat_mode", "I, E, N"},
        {"sales_invoice", R"({"line": {"line_disc": 214.01}})", "line_disc", "214.00"},
        {"sales_invoice", R"({"bill_disc": 200.01, "line": {"line_disc": 14}})", "bill_disc", "200.00"},
        {"sales_invoice", R"({"bill_disc": 5, "line": {"qty": -1, "line_disc": 5}})", "qty"},
        {"sales_invoice", R"({"bill_disc": -1, "line": {"unitpr": -0.01}})", "unitpr bill_disc"},
        {"sales_invoice", R"({"cuscod": [], "lines": [{"qty": true}, {"unitpr": "NaN"}]})", "cuscod qty unitpr"},
        {"sales_invoice", R"({"cuscod": {"formula": "=A2"}, "line": {"unitpr": {"formula": "=100+7"}}})",
         "cuscod unitpr", "มีสูตรแต่ไม่มีค่าที่คำนวณไว้ กรุณาเปิดแล้วบันทึกใน Excel"},
        {"sales_invoice", R"({"line": {"unitpr": "1,07"}})", "unitpr", "\"1,07\" ใส่จุลภาค (,) ผิดตำแหน่ง"},
        {"sales_invoice", R"({"remark": {"error": "#N/A"}, "line": {"unitpr": {"error": "#DIV/0!"}}})", "unitpr remark",
         "\"#N/A\" เป็นค่าผิดพลาดของ Excel ไม่ใช่ข้อมูล"},
        {"sales_invoice", R"({"line": {"line_disc": "5%"}})", "line_disc", "\"5%\" เป็นร้อยละ"},
        {"quotation", R"({"line": {"qty": 1e300}})", "qty"},
        {"quotation", R"({"line": {"qty": 9e9, "unitpr": 9e9}})", "unitpr"},
        {"quotation", R"({"line": {"qty": 1, "unitpr": 9e9}, "lines": [{}, {}]})", "unitpr"},
        {"stock_adjust", R"({"loccod": "|", "line": {"loccod": "|", "qty": 0}})", "loccod qty"},
        {"payment", R"({"line": {"bill_docnum": "RR69000000001", "payamt": 0.004}})", "bill_docnum payamt"},
        {"other_expense", R"({"pay_type": "TRANSFER", "refnum": "2026030512345678901"})", "bnkacc refnum"},
        {"other_expense", R"({"pay_type": "CHEQUE", "wht_rate": 100, "wht_type": "S5"})", "chqnum wht_rate wht_type"},
        {"other_expense", R"({"pay_type": "CHEQUE", "chqnum": "12345678901"})", "chqnum"},
        {"other_income", R"({"pay_type": "CARD", "wht_amt": 1000})", "pay_type wht_amt", "934.58"},
        {"other_income", R"({"wht_amt": 1, "line": {"stkcod": "", "stkdes": "", "amount": 0}})", "stkcod amount"},
        {"deposit_pay", R"({"line": {"stkdes": "\ufffd"}})", "descrp"},
        {"gl_journal", R"({"lines": [{}, {"debit": 0, "credit": 99.99}]})", "debit", "ต่างกัน 0.01"},
        {"gl_journal", R"({"lines": [{}, {"credit": 100}]})", "debit", "รายการที่ 2"},
        {"gl_journal", R"({"voudat": "", "lines": [{"debit": 0}, {"debit": -5}]})", "voudat debit debit"},
        // Each balances when its text is misread as 500, 250, 123, 107 or 1000.
        {"gl_journal", R"({"lines": [{"debit": "0,500"}, {"debit": 0, "credit": 500}]})", "debit", "\"0,500\" ใส่จุลภาค"},
        {"gl_journal", R"({"lines": [{"debit": "-0,250"}, {"debit": 0, "credit": 250}]})", "debit",
         "\"-0,250\" ใส่จุลภาค"},
        {"gl_journal", R"({"lines": [{"debit": "00,123"}, {"debit": 0, "credit": 123}]})", "debit", "ใส่จุลภาค"},
        {"gl_journal", R"({"lines": [{"debit": "1฿07"}, {"debit": 0, "credit": 107}]})", "debit", "ไม่ใช่ตัวเลข"},
        {"gl_journal", R"({"lines": [{"debit": "1e3"}, {"debit": 0, "credit": 1000}]})", "debit",
         "\"1e3\" เขียนเป็นเลขยกกำลัง"},
        {"wht_tax", R"({"taxtyp": "", "taxcond": "4", "taxid": "105500000002"})", "taxid taxtyp taxcond"},
        {"wht_tax", R"({"people": "", "refnum": "OE69000000001"})", "refnum name"},
        {"vat_book", R"({"vatrec": "X", "refnum": "", "amt01": 0})", "vatrec docnum amt01"},
        {"vat_book", R"({"amt01": 70, "vat01": 1000})", "vat01"},
        {"vat_book", R"({"amt01": -1000, "vat01": -70})", "amt01", "ใบลดหนี้"},
        {"master_customer", R"({"cusnam": "", "crline": "มาก", "paytrm": "1.5"})", "cusnam crline paytrm"},
        {"master_product", R"({"stktyp": "9", "qucod": "กล่อง"})", "stktyp qucod"},
        {"price_list", R"({"sellpr1": "", "sellpr2": "-1"})", "sellpr1 sellpr2"},
        {"gl_account", R"({"accnum": "", "group": "6"})", "accnum group"},
    };
    for (const auto &[module, changes, columns, said] : cases) {
        SCOPED_TRACE(std::string(module) + " " + changes);
        // The widths and the VAT rate behind many rows are the default options of validate(). The
        // customer code of the third row has 11 characters against a limit of 10; in UTF-8 it
        // takes 23 bytes, so the figure in its message shows that characters are counted.
        const json answer = validate(module, {changed(module, changes)});
        // Equality and not a search: an additional error, a second report of the same fault or
        // another order fails the row.
        EXPECT_EQ(column(answer["errors"], "field"), columns);
        EXPECT_THAT(column(answer["errors"], "message"), HasSubstr(said));
        // A bill with a fault must not be listed as prepared, whatever else in it is good.
        EXPECT_EQ(answer["prepared_bills"], json::array());
    }
}

// Two of four bills are bad here: B has no date, and the number of D equals that of A once case is
// ignored. The good ones are still listed, but the request as a whole yields no job.
TEST(BillFaults, OneAnswerNamesEveryBadBillAndHoldsNoJob)
{
    const auto bill = [](const std::string &changes) { return changed("sales_invoice", changes); };
    // The item name runs to more than 500 characters against a width of 50 in the default options,
    // and ends in Thai, curly quotes and an ellipsis. Bill C must pass all the same: unlike the
    // customer code, this field is not refused for its length.
    const std::string longName = R"({"bill_ref": "C", "line": {"stkdes": ")" + std::string(500, 'x') + R"(ก“…”"}})";
    const json answer = validate("sales_invoice", {bill(R"({"bill_ref": "A", "docnum": "IV1"})"),
                                                   bill(R"({"bill_ref": "B", "docdat": ""})"), bill(longName),
                                                   bill(R"({"bill_ref": "D", "docnum": "iv1"})")});
    EXPECT_EQ(column(answer["errors"], "bill_ref"), "B D");
    // Index 1 is the error of D. The later bill of the two carries the fault, and its message
    // points back to the earlier one.
    EXPECT_THAT(answer["errors"][1]["message"], HasSubstr("ซ้ำกับบิล \"A\""));
    EXPECT_EQ(column(answer["prepared_bills"], "bill_ref"), "A C");
    // Bills A and C are prepared, yet there are no jobs: a single error holds back the jobs of the
    // good bills too.
    EXPECT_EQ(answer["jobs"], json::array());

    // This template has no bill_ref, so its customer code names the row in errors. The second
    // customer repeats C9999 and is reported under it; the third has an empty code and is named by
    // its position, 3.
    const json customer = templates().at("master_customer");
    const json flat =
        validate("master_customer", {customer, customer, changed("master_customer", R"({"cuscod": ""})")});
    EXPECT_EQ(column(flat["errors"], "bill_ref"), "C9999 รายการที่ 3");
}

// Its row in the file, as the client names it, and not its place among the bills.
TEST(BillFaults, ABillWhoseReferenceCannotBeReadIsNamedByItsRow)
{
    // A reference that is a formula without a value, or an Excel error, arrives as an object, and
    // its bill_name carries the name to report. The two bad bills are second and third in the
    // request but must be called ROW_11 and ROW_12.
    const json answer = validate(
        "sales_invoice", {changed("sales_invoice", R"({"bill_ref": "A"})"),
                          changed("sales_invoice", R"({"bill_ref": {"formula": "=B2", "bill_name": "ROW_11"}})"),
                          changed("sales_invoice", R"({"bill_ref": {"error": "#REF!", "bill_name": "ROW_12"}})")});
    EXPECT_EQ(column(answer["errors"], "bill_ref"), "ROW_11 ROW_12");
    EXPECT_EQ(column(answer["errors"], "field"), "bill_ref bill_ref");
}

// Calls the server function directly, since validate() builds a well-formed request and drops the
// status that is checked here.
TEST(BillFaults, ARequestOfTheWrongShapeIsAnErrorAndNeverAnEmptySuccess)
{
    // Leaves the object open after a comma, so that each request below adds its own "bills" and
    // the closing brace.
    const std::string options = R"({"options": {"prefix": "IV"}, )";
    // Several requests have an empty bill list and fail through their options alone, because the
    // last check shows that an empty list with good options is accepted. The byte \xFF stands in
    // an ordinary literal, as a raw string would keep the backslash and send plain ASCII.
    const std::string requests[] = {
        "",
        "[]",
        R"({"bills": []})",
        R"({"options": {}, "bills": []})",
        options + R"("bills": {}})",
        options + R"("bills": [1]})",
        options + R"("bills": [{"bill_disc": 1e999}]})",
        options + R"("bills": [{"remark": ")" + "\xFF\"}]}",
        options + R"("bills": [{"a": )" + std::string(20, '[') + std::string(20, ']') + "}]}",
        R"({"options": {"prefix": "IV", "vat": "yes"}, "bills": []})",
        R"({"options": {"prefix": "IV", "vat_rate": 700}, "bills": []})",
        R"({"options": {"prefix": "IV", "field_limits": {"cuscod": "10"}}, "bills": []})",
    };
    for (const std::string &request : requests) {
        const server::Answer answer = server::validateBills("sales_invoice", request);
        EXPECT_EQ(answer.status, 400) << request;
        // Parsing the body also proves that a refusal is JSON with an "errors" list, even when the
        // request was empty or held a byte that is not UTF-8.
        EXPECT_EQ(json::parse(answer.body)["errors"].size(), 1) << request;
    }
    // The counterpart to the deeply nested request: brackets inside a string are text and must not
    // count as nesting, even after an escaped quote. The body is compared as text, so the order of
    // its keys matters too.
    EXPECT_EQ(
        server::validateBills("sales_invoice", options + R"("bills": [], "note": "\"[[[[[[[[[[[[[[[[[[[["})").body,
        R"({"errors":[],"prepared_bills":[],"jobs":[]})");
}

} // namespace
} // namespace bills
