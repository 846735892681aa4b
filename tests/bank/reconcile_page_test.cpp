/*
 * Tells the story of the bank reconciliation page as a user sees it: choose a statement file, read
 * the status line and the tables, export what Express lacks. Most tests build on ImportStory,
 * whose app and file they share; file is the statement in some steps and the exported workbook in
 * others, so the order of writing and clicking matters. The statements vary in encoding,
 * separator, quoting and damage, and the expected messages name the row and column a user has to
 * mend. The last test starts without a company folder.
 */
#include "app/foundation/tis620.h"
#include "app/platform/paths.h"
#include "tests/import_stories/import_story.h"
#include "tests/support/files.h"
#include "tests/support/workbook.h"

using namespace kavolin;
using testing::ElementsAre;

namespace {

// One withdrawal and two deposits, on sheet rows 3 to 5, with Buddhist years: 2569 is 2026. The
// last movement has no description, which makes the export fall back on a text of its own. Amounts
// have no thousands comma, because the CSV form is joined without quotes.
const SheetRows statement{
    {"ธนาคารกรุงไทย"},
    {"วันที่", "รายการ", "ถอนเงิน", "ฝากเงิน", "เลขที่อ้างอิง"},
    {"21/12/2569", "ค่าธรรมเนียมรายปี", "321.45", "", "FEE-2569-12-000000001"},
    {"22/12/2569", "ดอกเบี้ยรับ", "", "1234.56", ""},
    {"23/12/2569", "", "", "77.10", "X9"},
};

// Runs its story once for each way of saving the same statement; the parameter is also the suffix
// of the test's name.
class Reconciliation : public ImportStory, public testing::WithParamInterface<const char *> {
protected:
    QString writeStatement() const
    {
        const QString kind = GetParam();
        if (kind == "xlsx") {
            writeFile(statement);
            return file;
        }
        // No field is quoted here, so a comma within a cell of the statement would shift the
        // columns after it.
        QString text;
        for (const QStringList &row : statement)
            text += row.join(',') + "\r\n";
        saveFile(app.path("statement.csv"), kind == "utf8" ? text.toUtf8() : encodeTis620(text));
        return app.path("statement.csv");
    }

    // Writes the statement anew each time. In the xlsx case it shares its path with the exports,
    // so the previous round has overwritten it.
    void reconcile()
    {
        app.open("bank_reconcile");
        app.click("เลือกไฟล์ Statement", writeStatement());
    }
};

} // namespace

TEST_P(Reconciliation, WhatExpressLacksIsPostedAsItStandsAndThenMatches)
{
    // The two deposits become other income and the one withdrawal other expense, so the number of
    // documents differs for each import.
    for (const auto &[button, module, documents] :
         {std::tuple{"(OI)", "other_income", 2}, {"(OE)", "other_expense", 1}}) {
        reconcile();
        // Only the start of the status is compared: the first import changes the counts the second
        // round sees.
        ASSERT_THAT(app.status(), Holds("กระทบยอด KTB (กรุงไทย) สำเร็จ"));
        app.screenshot(QString("bank_before_") + module, 900);
        // Exports into file, which importFile then reads on the module's own page.
        app.click(button, file);
        app.open(module);
        importFile(documents);
    }
    reconcile();
    // All three movements now find the entries posted from them, which shows that date, amount and
    // direction came through export and import intact.
    EXPECT_EQ(app.status(), "กระทบยอด KTB (กรุงไทย) สำเร็จ — ตรงกัน 3 รายการ, ตกหล่นในธนาคาร 0 รายการ");
    EXPECT_FALSE(app.button("(OI)")->isEnabled());
    app.screenshot("bank_reconciled", 900);
    app.click("จับคู่ตรงกันแล้ว");
    app.screenshot("bank_matched", 900);

    // Headings without a single movement are refused, and the earlier result stays on the page:
    // its matched row is still found below.
    saveFile(app.path("empty.csv"), "date,debit");
    app.click("เลือกไฟล์ Statement", app.path("empty.csv"));
    EXPECT_THAT(app.status(), Holds("ไม่พบรายการเคลื่อนไหวเงินฝาก/ถอน"));
    EXPECT_THAT(app.texts(), Holds("20261222 | ดอกเบี้ยรับ | 1,234.56 | 20261222"));
}

// GoogleTest allows only letters, digits and underscores in these names, which is why the
// parameters are plain words.
INSTANTIATE_TEST_SUITE_P(Statement, Reconciliation, testing::Values("utf8", "tis620", "xlsx"),
                         [](const auto &test) { return std::string(test.param); });

// A formula saved without its result would be a movement of 0 or a description of "=...": the statement is refused.
TEST_F(ImportStory, AStatementCellThatWasNeverCalculatedIsNamed)
{
    const QString copy = app.path("statement.xlsx");
    saveFile(copy, readFile(QString::fromStdString(
                       support::sourceFile("tests/bank/fixtures/formulas_without_values.xlsx").string())));
    app.open("bank_reconcile");
    app.click("เลือกไฟล์ Statement", copy);
    // The first such cell is named in full and the rest are only counted: two cells lack a value
    // here.
    EXPECT_EQ(app.status(), "กระทบยอด Statement ไม่สำเร็จ: ชีต \"Statement\" แถว 5: คอลัมน์ \"ฝากเงิน\" "
                            "มีสูตรแต่ไม่มีค่าที่คำนวณไว้ กรุณาเปิดแล้วบันทึกใน Excel (และยังมีอีก 1 ช่องในไฟล์นี้)");
    EXPECT_TRUE(app.shell().statusIsError());
    // The tab of matched rows belongs to a result, so its absence shows that nothing was
    // reconciled from part of the file.
    EXPECT_FALSE(app.shows("จับคู่ตรงกันแล้ว"));
    app.screenshot("bank_uncalculated");
}

// An error value is no text and no amount, a formula of a workbook that is calculated on opening has no result yet, and
// a row whose date is an error would drop out unseen.
TEST_F(ImportStory, AStatementCellThatShowsNoValueIsNamed)
{
    // The first workbook has three faulty cells, one named and two counted; the second has one, so
    // its message ends without a count.
    const std::pair<const char *, QString> statements[] = {
        {"cached_errors.xlsx", "ชีต \"Statement\" แถว 4: คอลัมน์ \"รายการ\" \"#N/A\" เป็นค่าผิดพลาดของ Excel ไม่ใช่ข้อมูล "
                               "กรุณาแก้สูตรหรือค่าในเซลล์นี้ใน Excel (และยังมีอีก 2 ช่องในไฟล์นี้)"},
        {"calculated_on_load.xlsx",
         "ชีต \"Statement\" แถว 3: คอลัมน์ \"ฝากเงิน\" มีสูตรแต่ไม่มีค่าที่คำนวณไว้ กรุณาเปิดแล้วบันทึกใน Excel"},
    };
    app.open("bank_reconcile");
    for (const auto &[fixture, named] : statements) {
        const QString copy = app.path(fixture);
        saveFile(copy, readFile(QString::fromStdString(
                           support::sourceFile(std::string("tests/bank/fixtures/") + fixture).string())));
        app.click("เลือกไฟล์ Statement", copy);
        EXPECT_EQ(app.status(), "กระทบยอด Statement ไม่สำเร็จ: " + named);
        EXPECT_FALSE(app.shows("จับคู่ตรงกันแล้ว"));
    }
}

// A quote within a description is the character itself: as the start of a quoted stretch it took the movements after
// it into that description.
TEST_F(ImportStory, AQuoteWithinAStatementsTextIsThePlainCharacter)
{
    // The inch marks stand inside unquoted fields and are kept as they are. The last description
    // is a properly quoted field, where each doubled quote stands for one.
    const QByteArray rows = "ธนาคารกรุงไทย\r\nวันที่,รายการ,ถอนเงิน,ฝากเงิน\r\n21/12/2569,ซื้อจอ 24\" LED,100.00,\r\n"
                            "22/12/2569,ท่อ 1/2\" PVC,200.00,\r\n23/12/2569,\"โอน \"\"ด่วน\"\"\",,3000.00\r\n";
    app.open("bank_reconcile");
    for (const QByteArray &bytes : {rows, encodeTis620(QString::fromUtf8(rows))}) {
        saveFile(app.path("statement.csv"), bytes);
        app.click("เลือกไฟล์ Statement", app.path("statement.csv"));
        // The count is the real check: a quote that opened a stretch would swallow the following
        // rows and leave fewer than three.
        EXPECT_THAT(app.status(), Holds("ตกหล่นในธนาคาร 3 รายการ"));
        EXPECT_THAT(app.texts(), Holds("ซื้อจอ 24\" LED"));
        EXPECT_THAT(app.texts(), Holds("ท่อ 1/2\" PVC"));
        EXPECT_THAT(app.texts(), Holds("โอน \"ด่วน\""));
    }
}

// A statement whose fields are separated by tabs, in Windows' Thai or in UTF-8, was split on its commas, and "1,500.00"
// fell into two fields. It is split on its tabs; a row with a value past its headings gets advice about tabs.
TEST_F(ImportStory, ATabSeparatedStatementIsReadByItsTabs)
{
    // Both the description and the amount contain commas, so splitting at commas would break this
    // row in two places.
    const QByteArray rows = "ธนาคารกสิกรไทย\t\t\t\r\nวันที่\tรายการ\tถอนเงิน\tฝากเงิน\r\n"
                            "21/12/2569\tค่าธรรมเนียม, รายปี\t1,500.00\t\r\n22/12/2569\tโอนเข้า\t\t3,000.00\r\n";
    // An unquoted tab inside the description gives row 5 five fields under four headings.
    const QByteArray wider = rows + "23/12/2569\tค่าส่ง\tด่วน\t\t100.00\r\n";
    app.open("bank_reconcile");
    for (const bool isThaiCodePage : {true, false}) {
        // Each text is written in UTF-8 here and converted only for the Thai code page round, so
        // both rounds expect the same results.
        const auto encoded = [&](const QByteArray &utf8) {
            return isThaiCodePage ? encodeTis620(QString::fromUtf8(utf8)) : utf8;
        };
        SCOPED_TRACE(isThaiCodePage ? "TIS-620" : "UTF-8");
        saveFile(app.path("statement.txt"), encoded(rows));
        app.click("เลือกไฟล์ Statement", app.path("statement.txt"));
        EXPECT_THAT(app.status(), Holds("กระทบยอด K-Biz (กสิกรไทย) สำเร็จ — ตรงกัน 0 รายการ, ตกหล่นในธนาคาร 2 รายการ"));
        EXPECT_THAT(app.texts(), Holds("ค่าธรรมเนียม, รายปี | 1,500.00"));
        EXPECT_THAT(app.texts(), Holds("โอนเข้า | 3,000.00"));

        saveFile(app.path("statement.txt"), encoded(wider));
        app.click("เลือกไฟล์ Statement", app.path("statement.txt"));
        EXPECT_EQ(app.status().toStdString(),
                  "กระทบยอด Statement ไม่สำเร็จ: แถว 5: มีช่องมากกว่าหัวตาราง (แถวนี้มี 5 ช่อง แต่หัวตารางมี 4 ช่อง) "
                  "ไฟล์นี้แบ่งช่องด้วยแท็บ ข้อความที่มีแท็บอยู่ข้างในต้องอยู่ในเครื่องหมายคำพูด "
                  "กรุณาลบแท็บออกจากข้อความ แล้วบันทึกไฟล์ใหม่จาก Excel หรือใส่หัวตารางให้ทุกคอลัมน์");
    }
    // A comma file keeps its advice about commas.
    saveFile(app.path("statement.csv"), "วันที่,รายการ,ถอนเงิน,ฝากเงิน\r\n21/12/2569,ค่าส่ง,1,500.00,\r\n");
    // The unquoted 1,500.00 splits in two, which makes five fields under four headings.
    app.click("เลือกไฟล์ Statement", app.path("statement.csv"));
    EXPECT_THAT(app.status(), Holds("แถว 2: มีช่องมากกว่าหัวตาราง (แถวนี้มี 5 ช่อง แต่หัวตารางมี 4 ช่อง) ตัวเลขหรือข้อความที่มีจุลภาค"));
}

// A statement without Thai that both encodings read sensibly is shown in each, and reconciled as the user chooses.
TEST_F(ImportStory, AStatementThatBothEncodingsReadIsReconciledAsTheUserChooses)
{
    // The bytes C2 A9 are © in UTF-8 and ยฉ in TIS-620, and C2 BD is ½ or ยฝ. Nothing else in the
    // file is outside ASCII, so nothing settles which was meant.
    const QByteArray rows = "Krungthai Bank\r\nDate,Description,Withdrawal,Deposit\r\n"
                            "21/12/2026,\xC2\xA9 Acme Co,100.00,\r\n22/12/2026,Pipe \xC2\xBD inch,,250.00\r\n";
    saveFile(app.path("statement.csv"), rows);
    app.open("bank_reconcile");
    app.click("เลือกไฟล์ Statement", app.path("statement.csv"));
    EXPECT_THAT(app.status(),
                Holds("กระทบยอด Statement ไม่สำเร็จ: ไฟล์นี้อ่านได้ทั้งแบบ UTF-8 และแบบภาษาไทยของ Windows (TIS-620) "
                      "กรุณาเลือกแบบที่ถูกต้อง"));
    // Each line shows its row number, then the UTF-8 reading, then the Thai one. Only rows on
    // which the two differ help the user choose.
    EXPECT_THAT(app.texts(), Holds("3 | 21/12/2026,© Acme Co,100.00, | 21/12/2026,ยฉ Acme Co,100.00,"));
    EXPECT_THAT(app.texts(), Holds("4 | 22/12/2026,Pipe ½ inch,,250.00 | 22/12/2026,Pipe ยฝ inch,,250.00"));
    app.screenshot("bank_choose_encoding", 900);

    app.click("ใช้แบบ UTF-8");
    EXPECT_THAT(app.status(), Holds("กระทบยอด KTB (กรุงไทย) สำเร็จ — ตรงกัน 0 รายการ, ตกหล่นในธนาคาร 2 รายการ"));
    EXPECT_THAT(app.texts(), Holds("© Acme Co | 100.00"));
    EXPECT_THAT(app.texts(), Holds("Pipe ½ inch | 250.00"));
    EXPECT_FALSE(app.shows("ใช้แบบ UTF-8"));

    // Choosing the same file again brings the question back; the earlier answer is not carried
    // over.
    app.click("เลือกไฟล์ Statement", app.path("statement.csv"));
    app.click("ใช้แบบภาษาไทย Windows (TIS-620)");
    EXPECT_THAT(app.status(), Holds("ตกหล่นในธนาคาร 2 รายการ"));
    EXPECT_THAT(app.texts(), Holds("ยฉ Acme Co | 100.00"));
}

TEST_F(ImportStory, AStatementThatIsNoTextIsCalledDamaged)
{
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end. Ten UTF-16 characters need 20 bytes; 19 leave the last one cut in half.
    const QByteArray cutUnicode = QByteArray("\xFF\xFE") + QByteArray("d\0a\0t\0e\0\t\0d\0e\0b\0i\0t", 19);
    // The second file counts 23 bytes so that its closing zero byte is kept, and that byte is what
    // marks it as no text.
    const std::pair<QByteArray, QString> files[] = {
        {cutUnicode, "ไฟล์ข้อความแบบ Unicode นี้ขาดหายหรือเสียหาย"},
        {QByteArray("date,debit\n2026-01-01,\0", 23), "ไฟล์นี้ไม่ใช่ไฟล์ข้อความที่อ่านได้"},
    };
    app.open("bank_reconcile");
    for (const auto &[bytes, reason] : files) {
        saveFile(app.path("statement.csv"), bytes);
        app.click("เลือกไฟล์ Statement", app.path("statement.csv"));
        EXPECT_EQ(app.status(),
                  "กระทบยอด Statement ไม่สำเร็จ (กรุณาเปิดไฟล์ใน Excel แล้วบันทึกใหม่ แล้วเลือกไฟล์อีกครั้ง): " + reason);
    }
    app.screenshot("bank_damaged");
}

TEST_F(ImportStory, TheReconciliationsWorkbooksOpenElsewhere)
{
    SKIP_WITHOUT_LINUX_TOOLS();
    writeFile(statement);
    app.open("bank_reconcile");
    app.click("เลือกไฟล์ Statement", file);
    // Typed with spaces around it; the exported row below carries 1012 without them.
    app.type("เช่น 01", " 1012 ");
    // Each export replaces the file before it, so a workbook must be read back before the next
    // button is clicked.
    const auto saved = [&](const char *button) {
        app.click(button, file);
        return support::readWorkbook(toFsPath(file));
    };
    const auto report = saved("ส่งออกรายงาน");
    EXPECT_EQ(app.dialogs->asked.last().fileName, "BankReconcile_2026-12-20.xlsx");
    ASSERT_EQ(report.size(), 3);
    EXPECT_THAT(report[0].rows.at(2), ElementsAre("20261222", "เงินเข้า (ฝาก)", "ดอกเบี้ยรับ", "#1234.56"));
    // The second income document comes from the deposit of 77.10. Its empty description is
    // replaced by a standard text, and its remark points back to row 5 of the statement's sheet.
    EXPECT_THAT(saved("(OI)")[0].rows.at(2),
                ElementsAre("BK-OI-2", "20261223", "BANK-INC", "INC-01", "รายได้จาก Statement ธนาคาร", "#77.1", "N",
                            "TRANSFER", "1012", "Auto-Match Statement แถว 5"));
    // The reference must arrive whole, all 21 characters of it.
    EXPECT_EQ(saved("(OE)")[0].rows.at(1).at(3), "FEE-2569-12-000000001");
}

TEST(BankPage, NeedsAFolderAndAsksOnlyForTheTypedAccount)
{
    support::AppDriver app;
    app.logIn();
    app.open("bank_reconcile");
    // No path is given, since the page must stop at the missing company folder before it needs a
    // file.
    app.click("เลือกไฟล์ Statement");
    EXPECT_EQ(app.status(), "กรุณาเลือกโฟลเดอร์บริษัท Express ก่อนกระทบยอด Statement");
    app.screenshot("bank_no_folder");

    app.connectSampleCompany();
    app.open("bank_reconcile");
    const QString path = app.path("year.csv");
    // Two tiny movements at the ends of the year stretch the period asked of Express over all of
    // it, so the Express-only list has entries to show.
    saveFile(path, "date,debit\n2026-01-01,0.5\n2026-12-31,0.5");
    app.click("เลือกไฟล์ Statement", path);
    app.click("มีเฉพาะใน Express");
    EXPECT_THAT(app.texts(), Holds(" | 01 | "));
    app.screenshot("bank_express_only", 900);

    // The account counts when a statement is chosen, so the file is picked again after typing.
    // Account 99 leaves nothing on the Express side.
    app.type("เช่น 01", "99");
    app.click("เลือกไฟล์ Statement", path);
    EXPECT_THAT(app.texts(), Holds("ไม่มีรายการค้างเฉพาะฝั่ง Express"));
}
