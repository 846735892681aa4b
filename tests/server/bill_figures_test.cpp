// Figures of one bill that must agree with each other: a rate and its amount, and a line's value and the figures that
// Express keeps of its quantity and price.
#include "tests/server/bills.h"

#include <gmock/gmock.h>

namespace bills {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

TEST(BillFigures, APairThatDisagreesBeyondRoundingIsNamed)
{
    const struct {
        const char *module;
        // For too many decimals, the value of the line as typed is set against its value as kept.
        // 1000 × 0.333333 is 333.33; with the price kept as 0.33 it is 330.00, with 0.3333 it is
        // 333.30. Digits that change nothing at two decimals are no fault.
        const char *changes;
        // One field or several, in the order of the errors. Quantity 0.33333 and price 1000.005
        // both lose digits: 0.3333 × 1000.01 is 333.30 and not 333.33, so "qty unitpr" is
        // expected. Without VAT the template bill is 214, 0 and 214, so of 200, 14 and 214 only
        // netval and vatamt are wrong.
        const char *field;
        // Has no default here, unlike in the faults test: each row must give a text, since a row
        // without one would hand HasSubstr a null pointer.
        const char *said;
    } cases[] = {
        // 3 % of 1,000 is 30; of 934.58 it is 28.04, and 28.10 is beyond what the rate's rounding explains.
        {"other_expense", R"({"vat_mode": "N", "wht_rate": 3, "wht_amt": 50})", "wht_amt",
         "50.00 บาท ไม่ตรงกับอัตรา 3% ของยอดก่อนภาษี 1000.00 บาท ซึ่งเป็น 30.00 บาท"},
        {"other_expense", R"({"wht_rate": 3, "wht_amt": 28.1})", "wht_amt", "ซึ่งเป็น 28.04 บาท"},
        {"other_income", R"({"vat_mode": "N", "wht_rate": "1.5%", "wht_amt": 16})", "wht_amt", "ซึ่งเป็น 15.00"},
        {"deposit_receive", R"({"vat_mode": "N", "wht_rate": 3, "wht_amt": 1})", "wht_amt", "อัตรา 3%"},
        {"wht_tax", R"({"taxamt": 50})", "taxamt", "อัตราภาษีหัก ณ ที่จ่าย (taxrat)"},
        {"wht_tax", R"({"taxrat": 5, "taxamt": 30})", "taxamt", "อัตรา 5% ของยอดก่อนภาษี 1000.00 บาท ซึ่งเป็น 50.00"},
        {"vat_book", R"({"vat01": 10})", "vat01", "10.00 บาท ไม่ตรงกับ 7% ของมูลค่าฐานภาษี 1000.00 บาท ซึ่งเป็น 70.00"},
        {"vat_book", R"({"vat01": 70.02})", "vat01", "ซึ่งเป็น 70.00"},
        {"vat_book", R"({"amt01": 93.46, "vat01": 6.56})", "vat01", "ซึ่งเป็น 6.54"},

        // A bill keeps two decimals of a price, an order and an adjustment four; a quantity has four everywhere.
        {"sales_invoice", R"({"line": {"qty": 1000, "unitpr": 0.333333}})", "unitpr",
         "มีทศนิยมเกิน 2 ตำแหน่งที่ Express เก็บได้ มูลค่ารายการจึงเป็น 330.00 บาท ไม่ใช่ 333.33 บาท"},
        {"purchase_bill", R"({"line": {"qty": 3, "unitpr": "33.3333"}})", "unitpr", "99.99 บาท ไม่ใช่ 100.00"},
        {"credit_note", R"({"line": {"qty": 7, "unitpr": 1234.5671}})", "unitpr", "8641.99 บาท ไม่ใช่ 8641.97"},
        {"quotation", R"({"line": {"qty": 1000, "unitpr": 0.333333}})", "unitpr",
         "มีทศนิยมเกิน 4 ตำแหน่งที่ Express เก็บได้ มูลค่ารายการจึงเป็น 333.30 บาท ไม่ใช่ 333.33 บาท"},
        {"sales_order", R"({"line": {"qty": 1.00005, "unitpr": 1000}})", "qty", "1000.10 บาท ไม่ใช่ 1000.05"},
        {"purchase_order", R"({"line": {"qty": "1000", "unitpr": "1.00005"}})", "unitpr", "1000.10 บาท ไม่ใช่ 1000.05"},
        {"stock_adjust", R"({"line": {"qty": -1000, "unitpr": 0.333333}})", "unitpr", "-333.30 บาท ไม่ใช่ -333.33"},
        {"sales_invoice", R"({"line": {"qty": 0.33333, "unitpr": 1000.005}})", "qty unitpr", "333.30 บาท ไม่ใช่ 333.33"},

        // A line's value or a total that the row gives, as an export writes them, is what the import reckons.
        {"sales_invoice", R"({"line": {"qty": 3, "unitpr": 33.33, "trnval": 100}})", "trnval",
         "มูลค่ารายการ (trnval) 100.00 บาท ไม่ตรงกับ จำนวน × ราคาต่อหน่วย − ส่วนลดรายบรรทัด = 3 × 33.33 − "
         "0.00 = 99.99 บาท ซึ่งเป็นมูลค่าที่จะบันทึกเข้า Express กรุณาแก้ราคาต่อหน่วยหรือส่วนลดรายบรรทัดให้ได้ 100.00 บาท "
         "หรือแก้ช่องนี้เป็น 99.99 บาท"},
        {"credit_note", R"({"line": {"qty": 7, "unitpr": 1234.57, "trnval": "8,641.97"}})", "trnval",
         "8641.97 บาท ไม่ตรงกับ จำนวน × ราคาต่อหน่วย − ส่วนลดรายบรรทัด = 7 × 1234.57 − 0.00 = 8641.99 บาท"},
        {"purchase_bill", R"({"lines": [{}, {"qty": 2, "unitpr": 5, "trnval": 0}]})", "trnval",
         "รายการที่ 2 ของบิล: มูลค่ารายการ (trnval) 0.00 บาท ไม่ตรงกับ จำนวน × ราคาต่อหน่วย − ส่วนลดรายบรรทัด = 2 × 5 − 0.00 = "
         "10.00 บาท"},
        {"quotation", R"({"line": {"qty": 3, "unitpr": 33.3333, "trnval": 99.99}})", "trnval",
         "= 3 × 33.3333 − 0.00 = 100.00"},
        {"stock_adjust", R"({"line": {"qty": -3, "unitpr": 33.33, "trnval": "-100"}})", "trnval",
         "-100.00 บาท ไม่ตรงกับ จำนวน × ราคาต่อหน่วย = -3 × 33.33 = -99.99 บาท ซึ่งเป็นมูลค่าที่จะบันทึกเข้า Express "
         "กรุณาแก้ราคาต่อหน่วยให้ได้ -100.00 บาท"},
        {"sales_invoice", R"({"line": {"trnval": "100 บาท"}})", "trnval", "\"100 บาท\" ไม่ใช่ตัวเลข"},
        // What follows from a figure that has been named is not named again.
        {"sales_invoice", R"({"line": {"qty": 3, "unitpr": 33.3333, "trnval": 100}, "netamt": 100})", "unitpr",
         "99.99 บาท ไม่ใช่ 100.00"},
        {"sales_invoice", R"({"line": {"qty": 3, "unitpr": 33.33, "trnval": 100}, "netval": 93.46, "netamt": 100})",
         "trnval", "99.99 บาท"},
        // 214 with VAT included is 200 and 14, on top 214 and 14.98, without VAT 214 alone.
        {"sales_invoice", R"({"vatamt": 14.01})", "vatamt",
         "ยอด VAT ของบิล (vatamt) 14.01 บาท ไม่ตรงกับ 14.00 บาท ที่คำนวณจากรายการและส่วนลดท้ายบิล แบบราคารวม VAT 7% "
         "ซึ่งเป็นยอดที่จะบันทึกเข้า Express กรุณาแก้ราคา ส่วนลด หรือ วิธีคิด VAT (vat_mode) ให้ได้ยอดนี้"},
        {"sales_order", R"({"vat_mode": "E", "netval": "214.00", "vatamt": 14.98, "netamt": "2,289.80"})", "netamt",
         "2289.80 บาท ไม่ตรงกับ 228.98 บาท ที่คำนวณจากรายการและส่วนลดท้ายบิล แบบ VAT นอก 7%"},
        {"purchase_bill", R"({"vat_mode": "N", "netval": 200, "vatamt": 14, "netamt": 214})", "netval vatamt",
         "ไม่ตรงกับ 214.00 บาท ที่คำนวณจากรายการและส่วนลดท้ายบิล แบบไม่มี VAT"},
        {"other_expense", R"({"vat_mode": "I", "netval": 934.58, "vatamt": 65.43, "netamt": 1000})", "vatamt",
         "65.43 บาท ไม่ตรงกับ 65.42 บาท"},
        {"other_income", R"({"netamt": "ไม่มี"})", "netamt", "ไม่ใช่ตัวเลข"},

        // Columns named as their template names them, and a share refused with an example that suits the column.
        {"price_list", R"({"sellpr2": "-1", "sellpr5": "x"})", "sellpr2 sellpr5", "ราคาขาย 2 (sellpr2) ต้องไม่ติดลบ"},
        {"gl_account", R"({"usedep": "X"})", "usedep", "ใช้รหัสแผนก (usedep)"},
        {"gl_account", R"({"usejob": "X"})", "usejob", "ใช้รหัสงาน (usejob)"},
        {"gl_account", R"({"nature": "X"})", "nature", "ลักษณะยอดคงเหลือ (nature)"},
        {"gl_account", R"({"status": "X"})", "status", "สถานะบัญชี (status)"},
        {"gl_journal", R"({"lines": [{}, {"debit": 0, "trntyp": "X", "amount": 100}]})", "trntyp",
         "ฝั่งเดบิตหรือเครดิต (trntyp)"},
        {"sales_invoice", R"({"line": {"line_disc": "5%"}})", "line_disc", "(เช่น ส่วนลด 5% ของ 200 บาท ให้ใส่ 10)"},
        {"sales_invoice", R"({"line": {"unitpr": "5%"}})", "unitpr",
         "\"5%\" เป็นร้อยละ ช่องนี้ต้องใส่เป็นตัวเลขที่คิดแล้ว ไม่ใช่ร้อยละ"},
        {"receipt", R"({"line": {"payamt": "5%"}})", "payamt", "ไม่ใช่ร้อยละ"},
        {"other_expense", R"({"wht_amt": "3%"})", "wht_amt", "หรือใส่อัตราในช่อง อัตราภาษีหัก ณ ที่จ่าย (wht_rate)"},
    };
    // The typed figures are judged in a sequence that some rows depend on. Where 3 × 33.3333 is
    // typed with a value of 100, the price is kept as 33.33 and the line becomes 99.99; only
    // unitpr is reported, although trnval and netamt no longer match either.
    for (const auto &[module, changes, field, said] : cases) {
        SCOPED_TRACE(std::string(module) + " " + changes);
        const json answer = validate(module, {changed(module, changes)});
        std::string fields;
        std::string messages;
        // Collects fields and messages in one pass, so that a failed comparison of the fields can
        // print what the messages said.
        for (const json &error : answer["errors"]) {
            fields += (fields.empty() ? "" : " ") + error["field"].get<std::string>();
            // The newline keeps messages apart: no expected text contains one, so a match lies
            // within a single message.
            messages += error["message"].get<std::string>() + "\n";
        }
        // The whole list is compared, which is how a row proves that nothing beyond the named
        // field was reported.
        EXPECT_EQ(fields, field) << messages;
        EXPECT_THAT(messages, HasSubstr(said));
        // Holds for every row: the Thai word for a field, followed by a space, must not lead
        // straight to a bare key. The label comes first and the key follows in brackets, as in
        // "ราคาขาย 2 (sellpr2)".
        EXPECT_THAT(messages, Not(ContainsRegex("ช่อง [a-z]")));
        // The example of a 5 % discount, 10 on 200, suits the line discount only, so a price or a
        // payment given as a percentage must be refused without it. The string_view makes this a
        // comparison of text; two char pointers would be compared by address.
        if (std::string_view(field) != "line_disc")
            EXPECT_THAT(messages, Not(HasSubstr("ส่วนลด 5%")));
    }
}

// The other side of the same limits: figures that differ only by rounding must pass, and the job
// must carry the expected values. For instance, 3 % of 1234.50 is 37.035, which 37.04 matches, and
// 1.5 % of 333.33 is 4.99995, which 5 matches.
TEST(BillFigures, FiguresThatRoundingReconcilesPass)
{
    const struct {
        const char *module;
        // Typed forms vary on purpose: numbers, text with thousands commas, and blank cells. 3 ×
        // 33.34 − 0.02 is 100.00, which with VAT included splits into 93.46 and 6.54. In the bill
        // of three lines the later two come to nothing, 2 × 5 − 10 and 2 × 0, so its totals stay
        // at 200, 14 and 214.
        const char *changes;
        // The part of the job's header to check. It also shows figures that the request did not
        // give: an amount of 50 on 1,000 without a rate yields taxrat 5, an empty vat01 becomes
        // 70, and a bill without VAT gets flgvat "0" although the options say "1".
        const char *header;
        // Expected values of the first line only. The default {} has no keys, so nothing of the
        // line is checked. 2.5 × 0.333333 and 2.5 × 0.33, which is 0.825, both round to 0.83, so
        // that price passes and is kept as 0.33.
        const char *line = "{}";
    } cases[] = {
        {"other_expense", R"({"vat_mode": "N", "wht_rate": 3, "wht_amt": 30})", R"({"tax": 30, "taxrat": 3})"},
        // 3 % of 934.58 is 28.0374; a rate written as 3 may be anything from 2.995 to 3.005.
        {"other_expense", R"({"wht_rate": 3, "wht_amt": 28.08})", R"({"tax": 28.08, "taxrat": 3})"},
        {"other_expense", R"({"wht_rate": 3, "wht_amt": 27.99})", R"({"tax": 27.99, "taxrat": 3})"},
        {"other_income", R"({"vat_mode": "N", "wht_amt": 50})", R"({"tax": 50, "taxrat": 5})"},
        {"wht_tax", R"({"amount": 1234.5, "taxrat": 3, "taxamt": 37.04})", R"({"taxamt": 37.04})"},
        {"wht_tax", R"({"amount": 333.33, "taxrat": 1.5, "taxamt": 5})", R"({"taxamt": 5})"},
        {"vat_book", R"({"vat01": 70.01})", R"({"vat01": 70.01})"},
        // 100 with VAT included splits into 93.46 and 6.54, which is 6.5422 of 93.46.
        {"vat_book", R"({"amt01": 93.46, "vat01": 6.54})", R"({"vat01": 6.54, "netamt": 100})"},
        {"vat_book", R"({"amt01": 1000, "vat01": ""})", R"({"vat01": 70})"},

        // What a bill keeps of the price gives the value that the typed price gives.
        {"sales_invoice", R"({"line": {"qty": 3, "unitpr": 33.33}})", R"({"amount": 99.99})",
         R"({"unitpr": 33.33, "trnval": 99.99})"},
        {"sales_invoice", R"({"line": {"qty": 1, "unitpr": 33.3333}})", R"({"amount": 33.33})",
         R"({"unitpr": 33.33, "trnval": 33.33})"},
        {"purchase_bill", R"({"line": {"qty": 2.5, "unitpr": 0.333333}})", R"({"amount": 0.83})",
         R"({"qty": 2.5, "unitpr": 0.33, "trnval": 0.83})"},
        {"credit_note", R"({"line": {"qty": 7, "unitpr": "1,234.57", "line_disc": 0.02}})", R"({"amount": 8641.97})",
         R"({"unitpr": 1234.57, "line_disc": 0.02, "trnval": 8641.97})"},
        {"sales_invoice", R"({"line": {"qty": 0.005, "unitpr": 1}})", R"({"amount": 0.01})", R"({"trnval": 0.01})"},
        {"quotation", R"({"line": {"qty": 3, "unitpr": 33.3333}})", R"({"amount": 100})",
         R"({"unitpr": 33.3333, "trnval": 100})"},
        {"quotation", R"({"line": {"qty": 1, "unitpr": 0.33333}})", R"({"amount": 0.33})", R"({"unitpr": 0.3333})"},
        {"stock_adjust", R"({"line": {"qty": 2.12345, "unitpr": 0.01}})", R"({"netamt": 0.02})", R"({"qty": 2.1235})"},

        // A line's value and the totals as an export writes them, or as typed, agree with what is reckoned; an empty
        // cell is no figure.
        {"sales_invoice",
         R"({"line": {"qty": 3, "unitpr": 33.34, "line_disc": 0.02, "trnval": "100.00"}, "netval": 93.46,
             "vatamt": "6.54", "netamt": "100"})",
         R"({"amount": 100, "netval": 93.46, "vatamt": 6.54})", R"({"trnval": 100})"},
        {"sales_invoice", R"({"line": {"qty": 3, "unitpr": 33.33, "trnval": ""}, "netamt": " "})",
         R"({"amount": 99.99})", R"({"trnval": 99.99})"},
        {"credit_note", R"({"line": {"qty": 7, "unitpr": 1234.57, "line_disc": 0.02, "trnval": "8,641.97"}})",
         R"({"amount": 8641.97})", R"({"trnval": 8641.97})"},
        {"sales_invoice", R"({"lines": [{}, {"qty": 2, "unitpr": 5, "line_disc": 10, "trnval": 0}, {"unitpr": 0,
             "trnval": "0.00"}], "netval": 200, "vatamt": 14, "netamt": 214})",
         R"({"amount": 214, "netamt": 214})"},
        {"quotation", R"({"line": {"qty": 3, "unitpr": 33.3333, "trnval": 100}})", R"({"amount": 100})",
         R"({"trnval": 100})"},
        {"stock_adjust", R"({"line": {"qty": -1000, "unitpr": 0.3333, "trnval": -333.3}})", R"({"netamt": -333.3})"},
        {"purchase_order", R"({"vat_mode": "E", "netval": 214, "vatamt": "14.98", "netamt": 228.98})",
         R"({"netamt": 228.98})"},
        {"sales_invoice", R"({"vat_mode": "N", "netval": 214, "vatamt": 0, "netamt": 214})",
         R"({"flgvat": "0", "netamt": 214})"},
        {"deposit_receive", R"({"vat_mode": "E", "netval": 5000, "vatamt": 350, "netamt": 5350})",
         R"({"netamt": 5350})"},
    };
    for (const auto &[module, changes, header, line] : cases) {
        SCOPED_TRACE(std::string(module) + " " + changes);
        const json answer = validate(module, {changed(module, changes)});
        // An assertion and not an expectation, because with errors there is no job to take below.
        // A failure ends the whole test, so the rows after it do not run.
        ASSERT_EQ(answer["errors"], json::array());
        const json job = answer["jobs"].at(0);
        // A job without lines gets an empty object in place of its first line, so that the loop
        // below can treat every module alike.
        const json firstLine = job["lines"].empty() ? json::object() : job["lines"][0];
        // Runs the same comparison twice, first on the header and then on the first line, each
        // beside its expected values.
        for (const auto &[part, expected] :
             {std::pair{job["header"], json::parse(header)}, std::pair{firstLine, json::parse(line)}}) {
            // Goes through the expected keys only, so other keys of the job may change without
            // failing this test. Numbers compare by value, so 30 equals 30.0, but a figure sent as
            // text would not match.
            for (const auto &[key, value] : expected.items())
                EXPECT_EQ(part[key], value) << key;
        }
    }
}

} // namespace
} // namespace bills
