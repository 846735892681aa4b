/*
 * Drives the set-up page by the Thai captions of its buttons and fields, then checks the status,
 * the texts on screen, the settings and the company's tables on disk. The page has two modes,
 * making a new company from a template folder and changing one that exists, and the tests cover
 * both. In the second mode the order of clicks matters, since the form should be filled from the
 * company before it is saved over it. Where a save is refused or cancelled, the tests compare the
 * company's files with a copy taken before, or look for what a failed new company left behind.
 */
#include "app/foundation/save_file.h"
#include "app/platform/paths.h"
#include "app/sheets/workbook_writer.h"
#include "engine/xbase/database.h"
#include "tests/app_support/app_driver.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/company_checker/company_checker.h"
#include "tests/engine_support/test_company.h"
#include "tests/support/files.h"

#include <QLineEdit>

using namespace kavolin;
using namespace testing;

namespace {

// Gives each test its own app and the few steps that several of them share. Tests on a company in
// use call app.connect() in place of open().
class SetupPage : public Test {
protected:
    // The clock is fixed because the expected texts depend on the year: 2026 is 2569 in the
    // Buddhist era, and an April start is 20260401.
    SetupPage() { app.now = QDateTime({2026, 12, 16}, {9, 0}); }

    void open()
    {
        app.logIn();
        app.open("company_setup");
    }

    // Fills in just what a new company needs; the bindings and the other fields keep their
    // defaults. The spaces around the folder name are deliberate: newFolder() expects the page to
    // trim them.
    void fillInNewCompany(const QString &templateDir)
    {
        app.click("เลือก", templateDir);
        app.type("โฟลเดอร์ปลายทาง", app.path("companies"));
        app.type("ชื่อโฟลเดอร์ใหม่", " ABC2026 ");
        app.type("ชื่อบริษัท (ภาษาไทย)", "บริษัท เอบีซี จำกัด");
    }

    QString newFolder() const { return joinPath(app.path("companies"), "ABC2026"); }

    /// Saves setup.xlsx with a title row above the rows of each sheet.
    void writeWorkbook(const QList<CellRow> &chart, const QList<CellRow> &banks)
    {
        WorkbookWriter book("failed");
        // Both sheets are written even when one has no rows. The first pair gives the list its
        // type, which lets the second be written in braces.
        for (const auto &[name, rows] : {std::pair("ผังบัญชี", chart), {"บัญชีธนาคาร", banks}}) {
            SheetWriter &sheet = book.addSheet(name);
            // With the title in row 1, the first row of data is row 2, which is the number that
            // the refusals below name.
            sheet.addTextRow({"title"});
            for (const CellRow &row : rows)
                sheet.addRow(row);
        }
        // The file name is the same each time, so a new workbook replaces the last one and must be
        // picked again on the page.
        book.save(app.path("setup.xlsx"));
    }

    support::AppDriver app;
    // The captions of the two save buttons: this one for a new company, the next for one that
    // exists.
    const QString create = "สร้างบริษัทใหม่และตั้งค่าทั้งหมด";
    const QString apply = "บันทึกการตั้งค่าและนำเข้าข้อมูล";
};

} // namespace

// Follows a new company from the empty form to its first posted invoice, to show that what the
// page writes is enough to work with. Each step needs the one before it: the company is created,
// opened, and then invoiced in.
TEST_F(SetupPage, MakesACompanyThatTakesAnInvoice)
{
    open();
    app.screenshot("setup_empty");
    app.click(create);
    EXPECT_THAT(app.status(), Holds("ชื่อโฟลเดอร์บริษัทใหม่ให้ครบ"));

    fillInNewCompany(app.makeCompany("TEMPLATE", 0));
    app.choose("4. เมษายน");
    // The downloaded workbook is imported unchanged, so its sample rows are what the summary below
    // counts: one account, one bank account, one customer, one supplier and one product.
    app.click("ดาวน์โหลดแม่แบบ Excel", app.path("setup.xlsx"));
    app.click("เลือกไฟล์ Excel นำเข้า", app.path("setup.xlsx"));
    // A pick that fails must not drop the workbook picked before it, which is still the one
    // imported.
    app.click("เลือกไฟล์ Excel นำเข้า", app.path("missing.xlsx"));
    EXPECT_THAT(app.status(), Holds("อ่านไฟล์ Excel ไม่สำเร็จ: "));
    EXPECT_THAT(app.texts(), Holds("ไฟล์ที่เลือก: setup.xlsx"));
    app.screenshot("setup_new", 2650);

    app.click(create);
    EXPECT_THAT(app.texts(), AllOf(Holds("บริษัท: บริษัท เอบีซี จำกัด"), Holds("เริ่ม เมษายน 2569"), Holds("(GLACC): 1 รายการ"),
                                   Holds("(BKMAS): 1 บัญชี"), Holds("ลูกค้า 1 · ผู้ขาย 1 · สินค้า 1")));
    app.screenshot("setup_done");
    app.click("เปิดบริษัทนี้เลย");
    // An ASSERT, because all that follows would otherwise run against the wrong company.
    ASSERT_EQ(app.shell().dataDir(), newFolder());
    EXPECT_EQ(app.shell().companyScan()->currentYearStart, "20260401");
    EXPECT_THAT(app.shell().settings().savedCompanies, ElementsAre(SavedCompany{"บริษัท เอบีซี จำกัด", newFolder()}));
    EXPECT_THAT(app.shell().restorePoints(), SizeIs(1));

    app.open("sales_invoice");
    // Saves the sample invoice to a file, which is then picked as if a user had filled it in.
    app.click("โหลดไฟล์ตัวอย่าง (บิลขาย)", app.path("invoice.xlsx"));
    app.click("ลงบัญชี GL อัตโนมัติ");
    app.click("เลือกไฟล์ Excel เพื่อตรวจสอบ", app.path("invoice.xlsx"));
    app.click("เข้า Express (1 รายการ)");
    app.click("ยืนยันบันทึกเลย");

    // The page's own bindings have replaced the template's, whose output VAT was 2135-00.
    std::map<std::string, double> voucher;
    xbase::Database company(toFsPath(newFolder()), xbase::Access::Read);
    // Adds up the voucher by account, with type 0 as plus and the rest as minus, so that a
    // balanced voucher sums to zero.
    for (const xbase::Row line : company.table("GLJNLIT").rows())
        voucher[std::string(line.text("ACCNUM"))] += line.number("AMOUNT") * (line.text("TRNTYP") == "0" ? 1 : -1);
    // A sale of 200 with 7% VAT of 14 makes a receivable of 214, and 214 - 14 - 200 = 0.
    EXPECT_THAT(voucher, ElementsAre(Pair("1130-01", 214), Pair("2136-00", -14), Pair("4100-01", -200)));
    // The workbook's sample has the number as 123-4-56789-0; the table holds its digits alone.
    EXPECT_TRUE(company.table("BKMAS").contains({{"BNKACC", "K1"}, {"BNKNUM", "1234567890"}, {"ACCNUM", "1112-10"}}));
    EXPECT_THAT(support::checkCompany(toFsPath(newFolder())), IsEmpty());
}

// Tries to save over a company in use with a form that was not read from it, which is refused even
// after the overwrite is confirmed, and then does it in the right order. Reading first also
// discards the wrong name and binding typed before.
TEST_F(SetupPage, ChangesACompanyInUseOnlyAfterItsSetupWasRead)
{
    const support::TestCompany company(5);
    app.connect(fromFsPath(company.folder()));
    app.open("company_setup");
    // Pulling the chart fills in the bindings but leaves the company's name to be typed.
    app.click("ดึงผังจากแม่แบบ");
    EXPECT_EQ(app.field("ชื่อบริษัท (ภาษาไทย)")->text(), "");
    EXPECT_EQ(app.field("ACCNUM10")->text(), "2135-00");
    EXPECT_EQ(app.field("ACCNUM45")->text(), "3300-00");

    app.click("ตั้งค่าบริษัทที่มีอยู่แล้ว");
    app.click(apply);
    EXPECT_THAT(app.status(), Holds("กรุณากรอกชื่อบริษัท"));
    app.type("ชื่อบริษัท (ภาษาไทย)", "ชื่อผิด");
    // A binding that differs from the company's own is what the refusal is about; its message
    // points to the button that reads the current set-up.
    app.type("ACCNUM10", "5370-06");
    app.click(apply);
    app.click("บันทึกทับข้อมูลเดิม");
    EXPECT_THAT(app.status(), AllOf(Holds("บันทึกข้อมูลบริษัท/ผูกบัญชีไม่สำเร็จ: "), Holds("อ่านข้อมูลปัจจุบัน")));
    app.screenshot("setup_refused");

    app.click("อ่านข้อมูลปัจจุบัน");
    EXPECT_THAT(app.texts(), Holds("· ธนาคาร 2 · ลูกค้า"));
    // Typed with spaces, the account is still found, its name is shown, and it is stored trimmed.
    app.type("ACCNUM00", " 1113-01 ");
    EXPECT_THAT(app.texts(), Holds("เงินฝากออมทรัพย์"));
    // Clearing a binding is a change too, and must reach the table as an empty field.
    app.type("ACCNUM32", "");
    app.choose("7. กรกฎาคม");
    // This click turns the periods off, so the July chosen above is not applied and the summary
    // does not mention 24 periods.
    app.click("ตั้งค่างวดบัญชี 24 งวด");
    app.screenshot("setup_existing", 2650);
    app.click(apply);
    app.click("บันทึกทับข้อมูลเดิม");
    EXPECT_THAT(app.texts(), AllOf(Holds("ตั้งค่าบริษัทเรียบร้อยแล้ว"), Not(Holds("24 งวด")), Not(Holds("หมายเหตุ"))));
    EXPECT_THAT(
        company.rows("ISINFO")[0],
        IsSupersetOf(support::Cells{{"THINAM", "บริษัท ใบบุญเครื่องเขียน จำกัด"}, {"ACCNUM00", "1113-01"}, {"ACCNUM32", ""}}));
    // Connecting the company and then setting it up must leave one entry for it, not two.
    EXPECT_THAT(app.shell().settings().savedCompanies, SizeIs(1));
    EXPECT_THAT(app.shell().restorePoints(), SizeIs(1));

    app.open("company"); // The dialog goes with its page.
    EXPECT_FALSE(app.shows("ตั้งค่าบริษัทเรียบร้อยแล้ว"));
}

TEST_F(SetupPage, AsksBeforeItWritesOverACompanyWithDocuments)
{
    const support::TestCompany company(5);
    app.connect(fromFsPath(company.folder()));
    app.open("company_setup");
    // Typed while the page is still in the mode for a new company; the switch below keeps the
    // text, so it would now go into a company that has its own.
    app.type("ชื่อบริษัท (ภาษาไทย)", "บริษัท ใหม่ล่าสุด จำกัด");
    app.type("ACCNUM34", "5370-06");
    app.click("ตั้งค่าบริษัทที่มีอยู่แล้ว");
    // Holds the content of the company's files, so that a single changed byte after a cancelled
    // save is noticed.
    const auto before = support::filesIn(company.folder());

    // Typed for a new company, the form is not this one's.
    for (const QString &answer : {QString("ยังไม่บันทึก"), QString("ปิดหน้าต่าง")}) {
        app.click(apply);
        // Each line of the question gives the field, what the company holds and what would replace
        // it.
        EXPECT_THAT(app.texts(), AllOf(Holds("ยืนยันการแก้ข้อมูลบริษัทที่มีเอกสารแล้ว"),
                                       Holds("ชื่อบริษัท (ภาษาไทย) | บริษัท ใบบุญเครื่องเขียน จำกัด | บริษัท ใหม่ล่าสุด จำกัด"),
                                       Holds("ACCNUM34 ภาษีเงินได้นิติบุคคล | 6000-00 | 5370-06")));
        app.screenshot("setup_overwrite_question");
        app.click(answer);
        EXPECT_THAT(app.status(), Holds("ยังไม่ได้บันทึก"));
        EXPECT_TRUE(support::filesIn(company.folder()) == before) << answer.toStdString();
        // The button has to come back after a cancelled save, as the next round clicks it again.
        EXPECT_TRUE(app.button(apply)->isEnabled());
    }

    // Once its set-up is read, only what differs is asked about: the binding that it lacks, and then what was typed.
    app.click("อ่านข้อมูลปัจจุบัน");
    app.click(apply);
    // Reading leaves the form's default where the company has no value, so ACCNUM45 would go from
    // empty to 3300-00.
    EXPECT_THAT(app.texts(), AllOf(Holds("แทนที่ 1 ช่อง"), Holds("ACCNUM45 กำไร(ขาดทุน) | (ว่าง) | 3300-00")));
    app.click("บันทึกทับข้อมูลเดิม");
    app.click("ปิด");
    app.type("ชื่อบริษัท (ภาษาไทย)", "บริษัท ใบบุญเครื่องเขียน (ไทย) จำกัด");
    app.type("ACCNUM34", " 5370-06 ");
    // Four fields are typed but two are asked about. The dashes in the tax number and the short
    // form of the rate differ from what the company holds in writing only, not in value.
    app.type("เลขผู้เสียภาษี", "0-1055-69008-88-7");
    app.type("อัตรา VAT", "7");
    app.click(apply);
    EXPECT_THAT(app.texts(), AllOf(Holds("แทนที่ 2 ช่อง"), Holds("| บริษัท ใบบุญเครื่องเขียน (ไทย) จำกัด"),
                                   Holds("ACCNUM34 ภาษีเงินได้นิติบุคคล | 6000-00 | 5370-06")));
    app.click("บันทึกทับข้อมูลเดิม");
    EXPECT_THAT(app.texts(), Holds("ตั้งค่าบริษัทเรียบร้อยแล้ว"));
    EXPECT_THAT(company.rows("ISINFO")[0],
                IsSupersetOf(support::Cells{{"THINAM", "บริษัท ใบบุญเครื่องเขียน (ไทย) จำกัด"}, {"ACCNUM34", "5370-06"}}));
}

// The form read from the company changes nothing, so the workbook's rows are all that is asked about.
TEST_F(SetupPage, AsksBeforeAWorkbookWritesOverACompanyWithDocuments)
{
    const support::TestCompany company(5);
    app.connect(fromFsPath(company.folder()));
    app.open("company_setup");
    app.click("ตั้งค่าบริษัทที่มีอยู่แล้ว");
    app.click("อ่านข้อมูลปัจจุบัน");
    const QString bankAccount = "บัญชีธนาคาร (BKMAS) | S1 | ";
    // Each workbook is written by a function, not up front, because both go to the same file and
    // the second would replace the first.
    const struct {
        const char *name;
        std::function<void()> write;
        QStringList asked;
        QString notAsked; ///< What the workbook holds as the company does.
    } workbooks[] = {
        {"another company's",
         [&] {
             writeWorkbook({{"1111-00", "บัญชีของบริษัทอื่น"}},
                           {{"S1", "บจก. อื่น (กรุงไทย)", "", "", "999-9-99999-9", "1113-01", "5,000"}});
         },
         {"ผังบัญชี (GLACC) | 1111-00 | ชื่อบัญชี (ไทย) | เงินสด | บัญชีของบริษัทอื่น",
          bankAccount + "ชื่อบัญชีธนาคาร | ธนาคารตัวอย่างไทย ออมทรัพย์ | บจก. อื่น (กรุงไทย)",
          "ผังบัญชี (GLACC) | 1111-00 | ระดับ (1-5) | 3 | 4", // The workbook's level for an empty cell.
          bankAccount + "เลขที่บัญชีธนาคาร | 0012345678 | 999-9-99999-9", bankAccount + "ยอดยกมา | 0.00 | 5000"},
         "ผูกเลขที่บัญชี (GL)"},
        {"the template left as it was downloaded",
         [&] { app.click("ดาวน์โหลดแม่แบบ Excel", app.path("setup.xlsx")); },
         {"ผังบัญชี (GLACC) | 1112-10 | เลขที่บัญชี | (ยังไม่มี) | 1112-10",
          "ผังบัญชี (GLACC) | 1112-10 | ชื่อบัญชี (ไทย) | (ยังไม่มี) | เงินฝากออมทรัพย์ กสิกรไทย",
          "บัญชีธนาคาร (BKMAS) | K1 | ชื่อบัญชีธนาคาร | (ยังไม่มี) | บจก. ตัวอย่าง (กสิกรไทย)"},
         "ชื่อบริษัท"},
    };
    for (const auto &[name, write, asked, notAsked] : workbooks) {
        SCOPED_TRACE(name);
        write();
        app.click("เลือกไฟล์ Excel นำเข้า", app.path("setup.xlsx"));
        const auto before = support::filesIn(company.folder());
        // The question comes before anything is written, so cancelling it below leaves the company
        // as it was for the next workbook.
        app.click(apply);
        for (const QString &line : asked)
            EXPECT_THAT(app.texts(), Holds(line));
        EXPECT_THAT(app.texts(), AllOf(Holds("ยืนยันการแก้ข้อมูลบริษัท"), Not(Holds(notAsked))));
        app.screenshot("setup_workbook_question");
        // The long lines of the question are also captured at the width of a phone.
        app.screenshot("setup_workbook_question_narrow", 480, 853);
        app.click("ยังไม่บันทึก");
        EXPECT_THAT(app.status(), Holds("ยังไม่ได้บันทึก"));
        EXPECT_TRUE(support::filesIn(company.folder()) == before);
    }

    // Confirmed, the other company's rows are written; asked again, what is now the same is not.
    writeWorkbook({{"1111-00", "บัญชีของบริษัทอื่น"}},
                  {{"S1", "บจก. อื่น (กรุงไทย)", "", "", "999-9-99999-9", "1113-01", "5,000"}});
    // Needed although the name is the same: the page last read this file when it held the
    // downloaded template.
    app.click("เลือกไฟล์ Excel นำเข้า", app.path("setup.xlsx"));
    app.click(apply);
    app.click("บันทึกทับข้อมูลเดิม");
    EXPECT_THAT(app.texts(), Holds("ตั้งค่าบริษัทเรียบร้อยแล้ว"));
    app.click("ปิด");
    EXPECT_THAT(company.rows("GLACC", {{"ACCNUM", "1111-00"}}), ElementsAre(Contains(Pair("ACCNAM", "บัญชีของบริษัทอื่น"))));
    EXPECT_THAT(company.rows("BKMAS", {{"BNKACC", "S1"}}),
                ElementsAre(IsSupersetOf(support::Cells{{"BNKNAM", "บจก. อื่น (กรุงไทย)"}, {"BALFWD", "5000.00"}})));
    // Nothing on the form or in the workbook differs from the company any more, so this save goes
    // through without a question.
    app.click(apply);
    EXPECT_THAT(app.texts(), AllOf(Holds("ตั้งค่าบริษัทเรียบร้อยแล้ว"), Not(Holds("ยืนยันการแก้ข้อมูล"))));
    app.click("ปิด");

    // So is the start of the periods, which the engine then refuses to move.
    app.choose("7. กรกฎาคม");
    app.click(apply);
    EXPECT_THAT(app.texts(), Holds("งวดบัญชี (ISPRD) |  | เดือนแรกของงวดบัญชี | มกราคม 2569 | กรกฎาคม 2569"));
    app.click("ยังไม่บันทึก");
}

// Uses a company with documents as the template, which allows neither its bindings nor the start
// of its periods to be moved. Each refusal comes after the target folder was named, so the test
// checks that nothing of the failed company stays there, and at last creates it under the same
// name.
TEST_F(SetupPage, ANewCompanyThatFailsLeavesItsFolderAsItWas)
{
    const support::TestCompany inUse(5);
    app.connect(fromFsPath(inUse.folder()));
    app.open("company_setup");
    fillInNewCompany(fromFsPath(inUse.folder()));
    const QString empty = joinPath(app.path("companies"), "EMPTY");
    // A target that exists but is empty is allowed, so a failure has to clear out what was copied
    // into it.
    QDir().mkpath(empty);

    // The form's default bindings are not those of a template that holds documents.
    for (const QString &name : {QString("ABC2026"), QString("EMPTY")}) {
        app.type("ชื่อโฟลเดอร์ใหม่", name);
        app.click(create);
        // The advice has to fit the mode: pull the chart or pick a template without documents.
        // Reading the current set-up is for a company that exists.
        EXPECT_THAT(app.status(), AllOf(Holds("บันทึกข้อมูลบริษัท/ผูกบัญชีไม่สำเร็จ: "), Holds("ดึงผังจากแม่แบบ"),
                                        Holds("แม่แบบที่ยังไม่มีเอกสาร"), Not(Holds("อ่านข้อมูลปัจจุบัน"))));
    }
    app.screenshot("setup_new_refused");
    EXPECT_FALSE(QFileInfo::exists(newFolder()));
    EXPECT_TRUE(QDir(empty).isEmpty());

    // Once the chart is pulled, what is still refused is named, with the advice of this mode.
    app.type("ชื่อโฟลเดอร์ใหม่", "ABC2026");
    app.click("ดึงผังจากแม่แบบ");
    // Kept so that the template's own binding can be put back once the refusal has been seen.
    const QString receivable = app.field("ACCNUM34")->text();
    app.type("ACCNUM34", "2135-00");
    app.click(create);
    EXPECT_THAT(app.status(),
                AllOf(Holds("แม่แบบที่เลือกมีเอกสาร"), Holds("ย้าย ACCNUM34 จากบัญชี " + receivable + " ไปเป็น 2135-00"),
                      Holds("กรุณากด \"ดึงผังจากแม่แบบ\""), Holds("แม่แบบที่ยังไม่มีเอกสาร"), Not(Holds("อ่านข้อมูลปัจจุบัน")),
                      Not(Holds("บริษัทนี้"))));
    app.screenshot("setup_new_refused_field");
    app.type("ACCNUM34", receivable);
    // With the binding restored, the start of the periods is all that still differs: the template
    // begins in month 1, not in July.
    app.choose("7. กรกฎาคม");
    app.click(create);
    EXPECT_THAT(app.status(), AllOf(Holds("ย้ายงวดบัญชีซึ่งเริ่มเดือน 1 พ.ศ. 2569 ไม่ได้"), Holds("\"ดึงผังจากแม่แบบ\""),
                                    Not(Holds("อ่านข้อมูลปัจจุบัน"))));
    EXPECT_FALSE(QFileInfo::exists(newFolder()));

    // January is the template's own start, so nothing is left to refuse.
    app.choose("1. มกราคม");
    app.click(create);
    EXPECT_THAT(app.texts(), AllOf(Holds("ตั้งค่าบริษัทเรียบร้อยแล้ว"), Holds("โฟลเดอร์: " + newFolder())));
}

// Each workbook has one row that cannot be imported, and the whole save must then be dropped, good
// rows included. In the first, 5900-01 is valid and comes before the bad 5900-02, yet it must not
// be written either. That bad row is named as row 4, since the row without a code is skipped but
// still counted.
TEST_F(SetupPage, ABadWorkbookWritesNothing)
{
    // The engine's reasons name the fields of its tables, with the table in front or without.
    const struct {
        QList<CellRow> chart;
        QList<CellRow> banks;
        // Looked for as a part of the status, so the texts on a value too long can stop before the
        // width.
        const char *refusal;
    } workbooks[] = {
        {{{"5900-01", "หนึ่ง"}, {"", "ไม่มีรหัส"}, {"5900-02"}, {"5900-03", "สาม"}},
         {},
         "เพิ่มผังบัญชี 5900-02 ไม่สำเร็จ: ชีต \"ผังบัญชี\" แถว 4: รหัสใหม่ \"5900-02\" ต้องมีชื่อ (คอลัมน์ \"ชื่อบัญชี (ไทย)\")"},
        {{{"1112-90", "เงินฝากใหม่"}},
         {{"K9", "", "", "", "", "1112-90", "1,000.50"}},
         "เพิ่มบัญชีธนาคาร K9 ไม่สำเร็จ: ชีต \"บัญชีธนาคาร\" แถว 2: รหัสใหม่ \"K9\" ต้องมีชื่อ (คอลัมน์ \"ชื่อบัญชีธนาคาร\")"},
        {{{"5900-01", "หนึ่ง", "", "", "5900-99"}}, {}, "ชีต \"ผังบัญชี\" แถว 2: ไม่พบบัญชีคุม \"5900-99\""},
        {{{"5900-0100000000000000", "ยาวเกิน"}},
         {},
         "ชีต \"ผังบัญชี\" แถว 2: ค่า 5900-0100000000000000 ใส่ในช่อง คอลัมน์ \"เลขที่บัญชี\" (กว้าง"},
        {{},
         {{"K9", "ใหม่", "", "", "1234567890123456789012345", "1113-01"}},
         "ชีต \"บัญชีธนาคาร\" แถว 2: ค่า 1234567890123456789012345 ใส่ในช่อง คอลัมน์ \"เลขที่บัญชีธนาคาร\" (กว้าง"},
    };
    app.logIn();
    for (const auto &[chart, banks, refusal] : workbooks) {
        const support::TestCompany company(0);
        writeWorkbook(chart, banks);
        const auto before = support::filesIn(company.folder());

        // Going to another page and back starts the set-up page anew, without the form or workbook
        // of the last case.
        app.open("company");
        app.open("company_setup");
        app.click("ตั้งค่าบริษัทที่มีอยู่แล้ว");
        app.click("เลือก", fromFsPath(company.folder()));
        app.click("อ่านข้อมูลปัจจุบัน");
        app.click("เลือกไฟล์ Excel นำเข้า", app.path("setup.xlsx"));
        app.click(apply);

        EXPECT_THAT(app.status(), Holds(refusal));
        app.screenshot("setup_workbook_refused");
        EXPECT_TRUE(support::filesIn(company.folder()) == before) << refusal;
        // The refusal leaves no backup folder behind, and the company is not added to the saved
        // ones.
        EXPECT_FALSE(QFileInfo::exists(fromFsPath(company.folder() / "mv_backup"))) << refusal;
        EXPECT_THAT(app.shell().settings().savedCompanies, IsEmpty());
        EXPECT_TRUE(app.button(apply)->isEnabled());
    }
}

// What the workbook holds is read as the import reads it: a formula without its result, or an amount that is none, is
// named when the workbook is picked, and nothing of it reaches the chart or the banks.
TEST_F(SetupPage, AWorkbookCellThatCannotBeReadIsNamedAndNoneOfItIsWritten)
{
    const QString comma = "ใส่จุลภาค (,) ผิดตำแหน่ง จุลภาคใช้คั่นทุก 3 หลักเท่านั้น";
    const auto bankWorkbook = [&](const QList<CellRow> &banks) { writeWorkbook({}, banks); };
    // Takes workbooks kept as files, for cells with a formula that has no result or an error as
    // its result.
    const auto copyFixture = [&](const std::string &fixture) {
        saveFile(app.path("setup.xlsx"),
                 readFile(QString::fromStdString(support::sourceFile("tests/setup/fixtures/" + fixture).string())));
    };
    const QString level = "ชีต \"ผังบัญชี\" แถว 2: คอลัมน์ \"ระดับ (1-5)\" ";
    const struct {
        std::function<void()> write;
        // Names the first bad cell in full and counts the others: with ☕ in one cell and é in the
        // next, the message ends with one more.
        QString named;
    } workbooks[] = {
        {[&] { copyFixture("formulas_without_values.xlsx"); },
         "ชีต \"ผังบัญชี\" แถว 3: คอลัมน์ \"ชื่อบัญชี (ไทย)\" มีสูตรแต่ไม่มีค่าที่คำนวณไว้ กรุณาเปิดแล้วบันทึกใน Excel "
         "(และยังมีอีก 1 ช่องในไฟล์นี้)"},
        {[&] { copyFixture("cached_errors.xlsx"); },
         "ชีต \"ผังบัญชี\" แถว 2: คอลัมน์ \"ชื่อบัญชี (ไทย)\" \"#N/A\" เป็นค่าผิดพลาดของ Excel ไม่ใช่ข้อมูล "
         "กรุณาแก้สูตรหรือค่าในเซลล์นี้ใน Excel (และยังมีอีก 1 ช่องในไฟล์นี้)"},
        {[&] { copyFixture("calculated_on_load.xlsx"); },
         "ชีต \"บัญชีธนาคาร\" แถว 2: คอลัมน์ \"ยอดยกมา\" มีสูตรแต่ไม่มีค่าที่คำนวณไว้ กรุณาเปิดแล้วบันทึกใน Excel"},
        {[&] { bankWorkbook({{"K9", "ใหม่", "", "", "", "", "1,07"}}); },
         "ชีต \"บัญชีธนาคาร\" แถว 2: คอลัมน์ \"ยอดยกมา\" \"1,07\" " + comma},
        {[&] { bankWorkbook({{"K8", "ใหม่", "", "", "", "", 5}, {"K9", "ใหม่", "", "", "", "", "5%"}}); },
         "ชีต \"บัญชีธนาคาร\" แถว 3: คอลัมน์ \"ยอดยกมา\" \"5%\" เป็นร้อยละ"},
        {[&] { writeWorkbook({{"5900-01", "หนึ่ง", "", 9}}, {}); }, level + "\"9\" ต้องเป็นเลขจำนวนเต็ม 1 ถึง 5"},
        {[&] { writeWorkbook({{"5900-01", "หนึ่ง", "", "0"}}, {}); }, level + "\"0\" ต้องเป็นเลขจำนวนเต็ม 1 ถึง 5"},
        {[&] { writeWorkbook({{"5900-01", "หนึ่ง", "", "4.5"}}, {}); }, level + "\"4.5\" ต้องเป็นเลขจำนวนเต็ม 1 ถึง 5"},
        {[&] { writeWorkbook({{"5900-01", "หนึ่ง", "", "x"}}, {}); }, level + "\"x\" ต้องเป็นเลขจำนวนเต็ม 1 ถึง 5"},
        {[&] { writeWorkbook({{"5900-01", "ค่ากาแฟ ☕", "Café"}}, {}); },
         "ชีต \"ผังบัญชี\" แถว 2: คอลัมน์ \"ชื่อบัญชี (ไทย)\" มีอักขระ \"☕\" ที่ Express เก็บไม่ได้ (จะกลายเป็น ?) "
         "กรุณาแทนด้วยอักษรไทย อังกฤษ ตัวเลข หรือเครื่องหมายทั่วไป (และยังมีอีก 1 ช่องในไฟล์นี้)"},
    };
    app.logIn();
    for (const auto &[write, named] : workbooks) {
        SCOPED_TRACE(named.toStdString());
        const support::TestCompany company(0);
        write();
        app.open("company");
        app.open("company_setup");
        app.click("ตั้งค่าบริษัทที่มีอยู่แล้ว");
        app.click("เลือก", fromFsPath(company.folder()));
        app.click("อ่านข้อมูลปัจจุบัน");
        app.click("เลือกไฟล์ Excel นำเข้า", app.path("setup.xlsx"));
        EXPECT_THAT(app.status(), Holds("อ่านไฟล์ Excel ไม่สำเร็จ: " + named));
        EXPECT_TRUE(app.shell().statusIsError());
        // A workbook that could not be read does not count as picked, so the save below runs
        // without it.
        EXPECT_FALSE(app.shows("ไฟล์ที่เลือก: setup.xlsx"));
        app.screenshot("setup_workbook_unreadable");

        const auto before = support::filesIn(company.folder());
        app.click(apply);
        // The rest of the form is still saved; the summary just has no line for accounts or banks.
        EXPECT_THAT(app.texts(), AllOf(Holds("ตั้งค่าบริษัทเรียบร้อยแล้ว"), Not(Holds("(GLACC)")), Not(Holds("(BKMAS)"))));
        app.click("ปิด");
        const auto after = support::filesIn(company.folder());
        // Only the chart and the banks are compared, with their indexes, because the save may
        // change other tables.
        for (const char *table : {"GLACC.DBF", "GLACC.CDX", "BKMAS.DBF", "BKMAS.CDX"})
            EXPECT_TRUE(after.at(table) == before.at(table)) << table;
    }

    // Commas between thousands and a baht sign are how an amount is typed; the engine gets the number. A level is
    // taken up to its heading's bounds.
    const support::TestCompany company(0);
    // Levels 5 and 1 are the two bounds, one given as a number and one as text.
    writeWorkbook({{"1111-01", "เงินสดย่อย", "", 5, "1111-00"}, {"1111-02", "เงินสดสาขา", "", "1", "1111-00"}},
                  {{"K8", "ตัวอย่างแปด", "", "", "", "", "1,000.50"}, {"K9", "ตัวอย่างเก้า", "", "", "", "", "฿ 2,500"}});
    app.open("company");
    app.open("company_setup");
    app.click("ตั้งค่าบริษัทที่มีอยู่แล้ว");
    app.click("เลือก", fromFsPath(company.folder()));
    app.click("อ่านข้อมูลปัจจุบัน");
    app.click("เลือกไฟล์ Excel นำเข้า", app.path("setup.xlsx"));
    app.click(apply);
    EXPECT_THAT(app.texts(), Holds("(BKMAS): 2 บัญชี"));
    EXPECT_THAT(company.rows("BKMAS", {{"BNKACC", "K8"}}), ElementsAre(Contains(Pair("BALFWD", "1000.50"))));
    EXPECT_THAT(company.rows("BKMAS", {{"BNKACC", "K9"}}), ElementsAre(Contains(Pair("BALFWD", "2500.00"))));
    EXPECT_THAT(company.rows("GLACC", {{"ACCNUM", "1111-01"}}), ElementsAre(Contains(Pair("LEVEL", "5"))));
    EXPECT_THAT(company.rows("GLACC", {{"ACCNUM", "1111-02"}}), ElementsAre(Contains(Pair("LEVEL", "1"))));
}

// Leaves the page while the company is still being made. The work must run to its end, but its
// dialog must not open over another page.
TEST_F(SetupPage, FinishesWithoutADialogWhenThePageIsLeft)
{
    open();
    fillInNewCompany(app.makeCompany("TEMPLATE", 0));
    app.press(create);
    app.open("company");
    // The company appears among the saved ones when the work is done, which is the sign to wait
    // for now that the page is gone.
    support::waitUntil([&] { return !app.shell().settings().savedCompanies.isEmpty(); });
    EXPECT_FALSE(app.shows("ตั้งค่าบริษัทเรียบร้อยแล้ว"));
}
