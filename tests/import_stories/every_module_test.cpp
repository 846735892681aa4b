// Each module's own template goes into the company, comes out in the export, and is cancelled without a trace.
#include "app/exchange/import/import_state.h"
#include "app/sheets/excel_rows.h"
#include "tests/import_stories/import_story.h"

#include <QTableView>

namespace kavolin {
namespace {

/// What the export shows of each template's example, and of nothing that the sample company has.
const QMap<QString, QString> exportedExamples{
    {"sales_invoice", "|ตัวอย่างบิลขาย|P-0001|*|2|107|0|I|*|214|200|14|214\n"},
    {"purchase_bill", "|20261217|S0001|INV-SUP-01|*|5|100|0|I|*|500|467.29|32.71|500\n"},
    {"credit_note", "|20261217|C0001|IV6900001|*|107|100|7|107\n"},
    {"receipt", "|20261217|C0001|SALE01|IV6900001|1070|"},
    {"payment", "|20261217|S0001|RR6900001|500|"},
    {"master_customer", "C0001|บจก.|ลูกค้าทดสอบ จำกัด|*|0105500000001|30|SALE01|100000\n"},
    {"master_supplier", "S0001|บจก.|ผู้จำหน่ายทดสอบ จำกัด|*|0105500000002|30|200000\n"},
    {"master_product", "P-0001|*|Test Product 1|01|0|*|100|90|01\n"},
    {"price_list", "P-0001|*|120|110|100|"},
    {"gl_journal", "|20261217||บันทึกค่าใช้จ่ายประจำวัน|1111-00|*|0|100"},
    {"gl_account", "|ค่าใช้จ่ายทดสอบ|Test Expense|"},
    {"other_expense", "|20261217|S0001|INV-EXP-01|*|3|S53|*|1000|30|E|*|1000|70|1070\n"},
    {"other_income", "|20261217|C0001|*|2500|175|2675\n"},
    {"deposit_pay", "|20261217|S0001|DEP-01|*|TRANSFER|S1|*|4672.90|327.10|5000\n"},
    {"deposit_receive", "|20261217|C0001|*|TRANSFER|S1|*|2336.45|163.55|2500\n"},
    {"wht_tax", "WHT-690001|20261218|*|S0001|*|S53|1|ค่าขนส่ง|1000|3|30|"},
    {"vat_book", "TAX-690001|*|1000|*70"},
    {"purchase_order", "|20261217|20261225|S0001|*|10|100|*|934.58|65.42|1000\n"},
    {"sales_order", "|20261217|20261220|C0001|*|2|107|*|200|14|214\n"},
    {"quotation", "|20261217|C0001|*|1|1070|*|1000|70|1070\n"},
    {"stock_adjust", "|20261217|*|P-0001|*|5|100|500\n"},
};

// Runs each test once per module. The parameter is an index into expressModules(), and `module` is
// bound to that entry when the fixture is built, so both tests take the module's key, kind and
// options from it.
class EveryModule : public ImportStory, public testing::WithParamInterface<int> {
protected:
    /// The journal's template has a single line, which cannot balance.
    void addCreditLine() const
    {
        // Reads the template back from disk, so the file must have been downloaded first.
        SheetRows rows = ExcelRows::readSheetRows(file);
        QStringList credit = rows.last();
        credit[rows[0].indexOf("accnum")] = "1111-00";
        // Swapping the two cells turns the copied line's debit into an equal credit: with 100 in
        // debit, the new line on 1111-00 carries 100 in credit, and the two lines balance.
        credit.swapItemsAt(rows[0].indexOf("debit"), rows[0].indexOf("credit"));
        writeFile(rows << credit);
    }

    const ExpressModule &module = expressModules()[GetParam()];
};

TEST_P(EveryModule, ImportsItsTemplateExportsItAndCancelsIt)
{
    // A key without an entry gives an empty pattern, which matches any text, so the check below
    // that the example is absent fails for a module that was not added to the map.
    const auto holdsExample = HoldsLike(exportedExamples[module.key]);
    const support::Balances balances = support::recordedBalances(company);
    app.open(module.key);
    // Taken before the import, as are the balances, so that the end of the test can compare
    // against them. `exported` returns to the import page, where the next click is made.
    const QString before = exported();
    EXPECT_THAT(before, testing::Not(holdsExample));

    app.click("โหลดไฟล์ตัวอย่าง (", file);
    if (module.key == "gl_journal")
        addCreditLine();
    if (module.hasPostGlOption)
        app.click("ลงบัญชี GL อัตโนมัติ");
    // A fatal failure inside importFile only leaves that function; the macro ends this test too.
    // The journal's two lines still count as one document.
    ASSERT_NO_FATAL_FAILURE(importFile(1));
    EXPECT_THAT(exported(), holdsExample);

    ASSERT_EQ(app.shows("ยกเลิกบิลนี้"), module.cancellable);
    if (!module.cancellable)
        return;
    // Checks the books while the document is still in them; TearDown sees them only after the
    // cancellation.
    EXPECT_THAT(support::checkCompany(company), testing::IsEmpty());
    app.clickCell(0, 2, int(app.shown<QTableView>().size()) - 1);
    app.click("ยืนยันยกเลิก");
    EXPECT_THAT(app.status(), Holds("ออกจาก Express เรียบร้อยแล้ว"));
    // Compares the whole text of the export, so a leftover row or a changed cell fails as well.
    EXPECT_EQ(exported(), before);
    EXPECT_EQ(support::recordedBalances(company), balances);
}

// Re-importing a file after its commit must be refused at the check, as the commit would refuse every document.
TEST_P(EveryModule, FindsAtTheCheckANumberThatTheCompanyHoldsAlready)
{
    if (module.kind == ExpressModuleKind::master)
        GTEST_SKIP() << "a register takes the same code again as a change";
    const QString numberColumn = module.key == "gl_journal" ? "voucher" : module.key == "wht_tax" ? "taxnum" : "docnum";
    app.open(module.key);
    app.click("โหลดไฟล์ตัวอย่าง (", file);
    if (module.key == "gl_journal")
        addCreditLine();
    if (module.hasPostGlOption)
        app.click("ลงบัญชี GL อัตโนมัติ");
    ASSERT_NO_FATAL_FAILURE(importFile(1));

    // The number is taken from what was committed, not from the file.
    const auto documents = app.shell().imports()->committedDocs(module);
    ASSERT_EQ(documents.size(), 1);
    SheetRows rows = ExcelRows::readSheetRows(file);
    const qsizetype column = rows[0].indexOf(numberColumn);
    // A missing heading gives -1, which must not be used as an index below.
    ASSERT_GE(column, 0);
    // Express numbers a document in capitals, whatever the file says.
    const QString number = documents[0].docnum.toLower();
    // Row 0 holds the headings. The journal's two lines get the same number.
    for (qsizetype row = 1; row < rows.size(); ++row)
        rows[row][column] = number;
    writeFile(rows);
    app.click("เปลี่ยนไฟล์ Excel ใหม่", file);
    EXPECT_TRUE(app.shell().statusIsError()) << app.status().toStdString();
    // Both sides are put in capitals, so the match holds whichever case the message quotes. The
    // text stops before the table's name, which differs between modules.
    EXPECT_THAT(app.texts().toUpper(), Holds("\"" + number.toUpper() + "\" มีอยู่แล้วใน"));
    EXPECT_FALSE(app.shows("เข้า Express ("));
    if (module.key == "sales_invoice")
        app.screenshot("import_number_taken");
}

// The end of the range is exclusive, so the last index is size - 1. Keys become test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, EveryModule, testing::Range(0, int(expressModules().size())),
                         [](const auto &each) { return expressModules()[each.param].key.toStdString(); });

} // namespace
} // namespace kavolin
