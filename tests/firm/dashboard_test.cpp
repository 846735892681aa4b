/*
 * Drives the firm dashboard, which scans many client companies and tracks their monthly closing.
 * The fixture saves a list of companies, logs in and opens the page; the tests then click table
 * cells and read back texts, tips, status and the settings on disk. Scans run in the background,
 * so tests that need one still running press without waiting and call settle later. Figures belong
 * to a period, whereas checklists are kept by folder and month.
 */
#include "app/foundation/save_file.h"
#include "app/platform/paths.h"
#include "app/tax/firm/company_table.h"
#include "app/tax/firm/firm_dashboard_page.h"
#include "tests/app_support/app_driver.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/filing/known_records.h"
#include "tests/support/workbook.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using namespace kavolin;
using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using enum CompanyColumn;

namespace {

const QString scanAll = "สแกนสถานะทุกบริษัท";
const QString sampleName = "บริษัท ใบบุญเครื่องเขียน จำกัด";

class Dashboard : public testing::Test {
protected:
    // The clock and the saved companies must be in place before the login and before the page
    // opens. The default day makes December 2026 the current month, which many tests rely on.
    void open(const QList<SavedCompany> &companies, QDate today = {2026, 12, 26})
    {
        app.now = today.startOfDay();
        saveSettings({.savedCompanies = companies}, app.environment.supportDir);
        app.logIn();
        app.open("firm_dashboard");
    }

    // The folder doubles as the saved name, which a scan may later replace with the company's real
    // name.
    SavedCompany sample(const QString &folder, int documents = 0)
    {
        return {folder, app.makeCompany(folder, documents)};
    }
    // Nothing is created at the path, so a scan of it fails.
    SavedCompany missing(const QString &folder) { return {folder, app.path(folder)}; }

    // Needs a table on screen, since taking the first of none would fail.
    CompanyTable &table() { return *app.shown<CompanyTable>().at(0); }
    QModelIndex index(int row, CompanyColumn column) { return table().model()->index(row, static_cast<int>(column)); }
    QString text(int row, CompanyColumn column) { return index(row, column).data().toString(); }
    QString tip(int row, CompanyColumn column) { return table().cellAt(index(row, column)).toolTip; }
    void click(int row, CompanyColumn column) { app.clickCell(row, static_cast<int>(column)); }

    /// With the keyboard, and without waiting for what it starts.
    void press(int row, CompanyColumn column)
    {
        // The space key acts on the current cell, so that has to be set first.
        table().setCurrentIndex(index(row, column));
        QTest::keyClick(&table(), Qt::Key_Space);
    }

    void writeNote(int row, const QString &note, const QString &button = "บันทึก")
    {
        click(row, Note);
        app.shown<QPlainTextEdit>().at(0)->setPlainText(note);
        app.click(button);
    }

    QStringList figures(int row)
    {
        return {text(row, UnclaimedVat), text(row, NetVat), text(row, Withholding), text(row, Health)};
    }

    // Goes through whatever tables are shown, so it also works when there is none and gives an
    // empty list.
    QStringList listedFolders()
    {
        QStringList folders;
        for (const CompanyTable *shown : app.shown<CompanyTable>()) {
            for (int row = 0; row < shown->model()->rowCount(); ++row)
                folders << baseName(shown->companyAt(row).company.dataDir);
        }
        return folders;
    }

    // Reads the file again, so it proves that a change was stored and not merely shown.
    AppSettings saved() { return loadSettings(app.environment.supportDir); }

    AppDriver app;
};

} // namespace

TEST_F(Dashboard, ShowsTheFiguresOfTheMonthsFilingFiles)
{
    // The same month is worked out twice, by the dashboard scan and by the exported returns, and
    // the two must agree.
    const SavedCompany company = sample("DATA01", -1);
    open({company});
    // Exports one return and adds up one column of it. The prefix limits the sum to a single
    // summary line. Latin-1 maps every byte to one character, so Thai bytes can't disturb the
    // splitting.
    const auto sumOf = [&](const QString &button, int field, const QString &prefix = {}) {
        app.click(button, app.path("return.txt"));
        double sum = 0;
        for (const QString &line : QString::fromLatin1(readFile(app.path("return.txt"))).split("\r\n"))
            sum += line.startsWith(prefix) ? line.section('|', field, field).toDouble() : 0;
        // Keeps the comparison from passing on zero against zero.
        EXPECT_GT(sum, 0) << button.toStdString();
        return sum;
    };

    for (const QString month : {"11. พฤศจิกายน", "12. ธันวาคม"}) {
        app.open("firm_dashboard");
        app.choose(month);
        app.click(scanAll);
        // Throws if the scan left no summary.
        const FirmTaxSummary summary = table().companyAt(0).summary.value();

        // This leaves the dashboard for the export page, where the month has to be chosen again.
        click(0, OpenRdPrep);
        app.choose(month);
        EXPECT_NEAR(summary.outputVat, sumOf("ส่งออก ภ.พ.30 (.txt)", 2, "PP30_SUMMARY|BOX5_"), 0.001);
        EXPECT_NEAR(summary.inputVat, sumOf("ส่งออก ภ.พ.30 (.txt)", 2, "PP30_SUMMARY|BOX7_"), 0.001);
        EXPECT_NEAR(summary.pnd3Tax, sumOf("ส่งออก ภ.ง.ด.3 (.txt)", 11), 0.001);
        // Each record is one line of the file that sumOf has just written, so this must come
        // before the next export overwrites it.
        EXPECT_EQ(summary.pnd3Count, readFile(app.path("return.txt")).count('\n'));
        EXPECT_NEAR(summary.pnd53Tax, sumOf("ส่งออก ภ.ง.ด.53 (.txt)", 11), 0.001);
        EXPECT_EQ(summary.pnd53Count, readFile(app.path("return.txt")).count('\n'));
    }
}

TEST_F(Dashboard, ShowsKnownRecordsAndBreaksDownTheirIssues)
{
    const KnownRecords company;
    open({{"ลูกค้า ก", fromFsPath(company.folder())}, sample("CLEAN")}, {2026, 3, 31});
    EXPECT_THAT(figures(0), testing::Each("ยังไม่สแกน"));
    // Before a scan there are no issues to break down, so the click must not open the details.
    click(0, Health);
    EXPECT_FALSE(app.shows("ขอบเขตที่กำลังตรวจ"));

    app.click(scanAll);
    EXPECT_EQ(app.status(), "สแกนสถานะปิดงบ มีนาคม 2569 ครบทั้ง 2 บริษัทแล้ว");
    // Withholding adds both forms: 1,000.03 + 31.00 over 1 + 2 records. Net VAT is 707.01 -
    // 140.00.
    EXPECT_THAT(figures(0), ElementsAre("1 ใบ ภาษี 21.00", "567.01 ต้องนำส่ง", "1,031.03 3 รายการ", "2 จุด กดดูรายละเอียด"));
    EXPECT_THAT(figures(1), ElementsAre("ครบแล้ว", "0.00 ไม่ต้องส่ง", "0.00 0 รายการ", "ปกติ"));
    EXPECT_THAT(tip(0, UnclaimedVat), Holds("(21.00 บาท)\n• เดือนนี้: 1 ใบ\n• ค้าง 1–6 เดือน (ยังดึงทัน): 0 ใบ"));
    EXPECT_THAT(tip(0, Withholding), Holds("ภ.ง.ด.3: 1,000.03 บาท (1 รายการ)\nภ.ง.ด.53: 31.00 บาท (2 รายการ)"));
    EXPECT_THAT(app.texts(), Holds("ค้างดึงภาษีซื้อ\n1 บริษัท"));
    EXPECT_THAT(app.texts(), Holds("มีประเด็น Health Check\n1 บริษัท"));
    // A name the user gave is kept, while one that was merely the folder's name gives way to the
    // name found by the scan.
    EXPECT_EQ(saved().savedCompanies[0].name, "ลูกค้า ก");
    EXPECT_EQ(saved().savedCompanies[1].name, sampleName);
    // The second filter stays on, and the company still has its unclaimed purchase, so it remains
    // row 0 below.
    for (const char *filter : {"มีประเด็น Health Check", "ค้างดึงภาษีซื้อ"}) {
        app.click(filter);
        EXPECT_THAT(listedFolders(), ElementsAre("company"));
    }

    // Voiding S1 leaves 7.01 of output VAT against 140.00 of input VAT, a credit of 132.99.
    company.set("ISVAT", {{"DOCNUM", "S1"}}, {{"DOCSTAT", "C"}});
    click(0, Scan);
    EXPECT_EQ(app.status(), "อัปเดตสถานะ \"" + sampleName + "\" งวด มีนาคม 2569 แล้ว");
    EXPECT_EQ(text(0, NetVat), "-132.99 เครดิตภาษี");
    EXPECT_THAT(tip(0, NetVat), Holds("ภาษีซื้อที่ดึงแล้ว: 140.00 บาท\nสุทธิ: -132.99 บาท (เครดิตภาษียกไป)"));

    click(0, Health);
    app.screenshot("firm_health_detail");
    EXPECT_THAT(app.texts(), Holds("ยอดคงเหลือปัจจุบัน)\nปกติ"));
    EXPECT_THAT(app.texts(), Holds("(ไม่นับ 0000000000000)\n2 รายการ"));
    EXPECT_THAT(app.texts(), Holds("เดือนนี้ 1 · ค้าง 1–6 เดือน 0 · เกิน 6 เดือน 0\n1 ใบ\nรวมภาษีซื้อค้างดึง: 21.00 บาท"));
    app.click("ปิด");
    EXPECT_EQ(app.shell().moduleKey(), "firm_dashboard");
    click(0, Health);
    app.click("เปิดหน้าตรวจสุขภาพบริษัทนี้");
    EXPECT_EQ(app.shell().moduleKey(), "health_check");
    // The opened page stores its result under the folder's key.
    EXPECT_TRUE(app.shell().taxTools().healthResults.contains(folderKey(fromFsPath(company.folder()))));
}

TEST_F(Dashboard, ReportsAFailedScanUnderEveryScopeAndGoesOn)
{
    // The broken company comes first, so the second one's result proves that the scan went on
    // after the failure.
    open({missing("GONE"), sample("DATA02")});
    for (const char *scope : {"เฉพาะเดือนนี้", "ทั้งปีที่เลือก", "ทั้งฐานข้อมูล"}) {
        app.choose(scope);
        app.click(scanAll);
        EXPECT_TRUE(app.shell().statusIsError());
        EXPECT_THAT(app.status(), Holds("ไม่สำเร็จ 1 จาก 2 บริษัท — \"GONE\": "));
        EXPECT_THAT(figures(0), testing::Each("ERR"));
        EXPECT_EQ(text(1, Health), "ปกติ");
    }
    app.screenshot("firm_failed_scan");
    click(0, Health);
    click(0, Scan);
    EXPECT_TRUE(app.shell().statusIsError());
    EXPECT_THAT(app.status(), Holds("สแกนบริษัท \"GONE\" ไม่สำเร็จ: "));
}

TEST_F(Dashboard, ShowsFiguresOnlyUnderTheirOwnPeriod)
{
    open({sample("DATA01"), sample("DATA02")});
    app.choose("ทั้งปีที่เลือก");
    EXPECT_EQ(app.status(), "");
    press(0, Scan);
    // The first scan is still running, so this press is ignored and row 1 stays unscanned.
    press(1, Scan); // One scan at a time.
    settle();
    // December is already the chosen month, so choosing it again must not drop the figures.
    app.choose("12. ธันวาคม");
    EXPECT_THAT((QStringList{text(0, Health), text(1, Health)}), ElementsAre("ปกติ", "ยังไม่สแกน"));

    press(1, Scan);
    // Changes the year while the scan runs. The scan still ends with a message for 2569, the
    // period it started with, but its figures must not be kept under 2568.
    app.shown<FirmDashboardPage>().at(0)->state().changePeriod({.year = 2025});
    EXPECT_EQ(app.status(), "เปลี่ยนตัวกรองเป็น ธันวาคม 2568 (ทั้งปี 2568) แล้ว — กด \"" + scanAll + "\" เพื่อดึงตัวเลขใหม่");
    settle();
    EXPECT_THAT(app.status(), Holds("งวด ธันวาคม 2569 แล้ว"));
    EXPECT_THAT(app.shell().taxTools().firmSummaries, IsEmpty());
}

TEST_F(Dashboard, KeepsWhatIsChangedDuringAScanAndStopsWhenLeft)
{
    open({sample("DATA01"), sample("DATA02"), sample("DATA03")});
    // Press returns while the scan is at its first company, so the edits below happen in the
    // middle of it.
    app.press(scanAll);
    for (const char *button : {"กำลังสแกน 1/3...", "สแกนโฟลเดอร์แม่", "เพิ่มทีละบริษัท"})
        EXPECT_FALSE(app.button(button)->isEnabled()) << button;
    EXPECT_TRUE(app.button("ส่งออก Excel")->isEnabled());
    // The scan writes company names when it ends. It must put them into the settings as they are
    // by then: writing back the list it started with would restore DATA01 and lose both NEW and
    // the tick.
    press(2, Closed);
    press(0, Remove);
    app.shell().applySettings([](AppSettings &settings) { settings.rememberCompany("D:\\NEW"); });
    settle();
    EXPECT_THAT(saved().savedCompanies,
                ElementsAre(SavedCompany{sampleName, app.path("DATA02")}, SavedCompany{sampleName, app.path("DATA03")},
                            SavedCompany{"NEW", "D:\\NEW"}));
    EXPECT_EQ(saved().firmChecklists.size(), 1);

    app.choose("11. พฤศจิกายน");
    app.press(scanAll);
    // Leaving the page stops the scan after the company in progress, whose figures are kept.
    app.open("company");
    EXPECT_THAT(app.status(), Holds("สแกนแล้ว 1 จาก 3 บริษัท"));
    app.open("firm_dashboard");
    EXPECT_THAT((QStringList{text(0, Health), text(1, Health)}), ElementsAre("ปกติ", "ยังไม่สแกน"));
}

TEST_F(Dashboard, AddsCompaniesOneByOneOrFromTheirParentFolder)
{
    open({});
    app.screenshot("firm_empty");
    EXPECT_FALSE(app.button("ส่งออก Excel")->isEnabled());
    app.click(scanAll);
    EXPECT_THAT(app.status(), Holds("ยังไม่มีรายชื่อบริษัทลูกค้า"));

    // The files are empty, so names alone mark a company folder, in either case. The parent's own
    // file and the one two levels down must not count.
    for (const QString file : {"ISINFO.DBF", "A/ISINFO.DBF", "ข/isrun.dbf", "C/ISRUN.DBF", "TEMP/DEEP/ISINFO.DBF"}) {
        QDir().mkpath(parentPath(app.path("firm/" + file)));
        saveFile(app.path("firm/" + file), QByteArray());
    }
    // Differs from the folder C only in case, so the parent scan must take C as known and add just
    // A and ข.
    app.click("เพิ่มทีละบริษัท", app.path("firm/c"));
    EXPECT_EQ(app.status(), "เพิ่มบริษัท \"c\" เข้ารายชื่อสำนักงานบัญชีแล้ว");
    app.click("สแกนโฟลเดอร์แม่", app.path("firm"));
    EXPECT_EQ(app.status(), "พบและเพิ่มบริษัทลูกค้า Express ใหม่ทั้งหมด 2 บริษัท");
    app.click("สแกนโฟลเดอร์แม่", app.path("firm"));
    EXPECT_THAT(app.status(), Holds("ไม่พบบริษัทลูกค้าใหม่"));
    app.click("เพิ่มทีละบริษัท", app.path("FIRM/a"));
    EXPECT_EQ(app.status(), "บริษัทนี้อยู่ในรายชื่ออยู่แล้ว");
    // A parent that can't be read is an error, not a search that found nothing.
    app.click("สแกนโฟลเดอร์แม่", app.path("nowhere"));
    EXPECT_THAT(app.status(), Holds("สแกนโฟลเดอร์แม่ไม่สำเร็จ: "));
    EXPECT_THAT(listedFolders(), UnorderedElementsAre("c", "A", "ข"));
    EXPECT_EQ(saved().savedCompanies.size(), 3);
}

TEST_F(Dashboard, RemovesOnlyOneCompanyOnADoubleClick)
{
    open({missing("DATA01"), missing("DATA02")});
    // The point is taken before anything is removed. After the first click DATA02 moves up beneath
    // it, so the second click lands on that company's bin and must do nothing.
    const QPoint bin = table().viewport()->mapTo(&app.window(), table().visualRect(index(0, Remove)).center());
    QTest::mouseDClick(app.window().windowHandle(), Qt::LeftButton, {}, bin);
    EXPECT_THAT(listedFolders(), ElementsAre("DATA02"));
}

TEST_F(Dashboard, KeepsAChecklistForEachCompanyAndMonth)
{
    open({{"One", "D:\\ABC\\DATA01"}, {"Two", "D:\\X\\DATA02"}, {"Three", "D:\\X\\DATA03"}});
    // Pp30Filed is clicked twice, so it ends unticked, the one false in the expected checklist.
    for (const CompanyColumn tick : {VatPulled, Pp30Filed, PndFiled, Closed, Pp30Filed})
        press(1, tick);
    writeNote(1, "  Abc ดูแล\n");
    writeNote(1, "never saved", "ยกเลิก");
    // The key is the folder in lower case with year and month. The note is stored trimmed, and the
    // cancelled one leaves no trace.
    const QMap<QString, FirmChecklist> expected{{"d:\\x\\data02|202612", {true, false, true, true, "Abc ดูแล"}}};
    EXPECT_EQ(saved().firmChecklists, expected);
    EXPECT_EQ(text(1, Company), "Two DATA02 · Abc ดูแล");
    EXPECT_THAT(app.texts(), Holds("ปิดงบ ธันวาคม 2569 แล้ว\n1 / 3"));
    click(1, Note);
    app.screenshot("firm_note");
    app.click("ยกเลิก");

    // Blank text finds everything and "?" is no wildcard. " aBC " finds DATA01 by its path and
    // DATA02 by its note, whatever the case.
    const std::pair<const char *, QStringList> searches[] = {
        {"  ", {"DATA01", "DATA02", "DATA03"}}, {"three", {"DATA03"}}, {"?", {}}, {" aBC ", {"DATA01", "DATA02"}}};
    for (const auto &[search, found] : searches) {
        app.type("ค้นหาชื่อบริษัท", search);
        EXPECT_EQ(listedFolders(), found) << search;
    }
    app.click("ยังไม่ปิดงบ");
    // Search and filter must outlast a visit to another page. Together they leave DATA01, since
    // DATA02 is closed in December.
    app.open("company");
    app.open("firm_dashboard");
    EXPECT_EQ(app.field("ค้นหาชื่อบริษัท")->text(), " aBC ");
    EXPECT_THAT(listedFolders(), ElementsAre("DATA01"));

    app.type("ค้นหาชื่อบริษัท", "data02");
    // DATA02 is not closed in November, so the filter shows it and it can be removed there.
    app.choose("11. พฤศจิกายน");
    click(0, Remove);
    EXPECT_THAT(app.texts(), Holds("0 / 2"));
    app.choose("12. ธันวาคม");
    // Removal keeps the checklist, so adding the folder again, even in lower case, brings back its
    // December tick and the count of 1 closed.
    app.click("เพิ่มทีละบริษัท", "d:\\x\\data02");
    EXPECT_THAT(app.texts(), Holds("1 / 3"));
}

TEST_F(Dashboard, ExportsEveryCompanyWhateverTheFilter)
{
    SKIP_WITHOUT_LINUX_TOOLS();
    const KnownRecords company;
    open({{"Known", fromFsPath(company.folder())}, {"Unscanned", "D:\\DATA02"}}, {2026, 3, 31});
    click(0, Scan);
    click(0, Pp30Filed);
    click(1, Closed);
    // A note that starts with an equals sign must reach the sheet as text, not as a formula.
    writeNote(1, "=รอเอกสาร");
    // This hides the unscanned company, which must be exported nevertheless.
    app.click("มีประเด็นสุขภาพ");
    app.click("ส่งออก Excel", app.path("tracker.xlsx"));
    EXPECT_EQ(app.dialogs->asked.last().fileName, "FirmClosingTracker_202603.xlsx");
    EXPECT_EQ(app.status(), "ส่งออกตารางติดตามปิดงบ Excel สำเร็จ: " + app.path("tracker.xlsx"));

    const std::vector<Row> rows = readWorkbook(toFsPath(app.path("tracker.xlsx"))).at(0).rows;
    const std::string done = "เสร็จแล้ว";
    const std::string waiting = "รอดำเนินการ";
    ASSERT_EQ(rows.size(), 6);
    EXPECT_THAT(rows[1], ElementsAre("งวดปิดงบ", "มีนาคม 2569"));
    // The scanned company goes out under the name the scan found, not as "Known". The reader marks
    // numbers with "#", so amounts are proved to be numeric cells.
    EXPECT_THAT(rows[4], ElementsAre(sampleName.toStdString(), company.folder().string(), "#1", "#567.01", "#1000.03",
                                     "#31", "#2", waiting, done, waiting, waiting));
    // Without a scan the figures are zeros, but ticks and note are there.
    EXPECT_THAT(rows[5], ElementsAre("Unscanned", "D:\\DATA02", "#0", "#0", "#0", "#0", "#0", waiting, waiting, waiting,
                                     done, "=รอเอกสาร"));

    app.click("ส่งออก Excel", app.path("nowhere/tracker.xlsx"));
    EXPECT_THAT(app.status(), Holds("ส่งออก Excel ไม่สำเร็จ: "));
}

TEST_F(Dashboard, FitsAHundredCompaniesAndKeepsItsPlaceInThem)
{
    const QStringList trades{"สยามวัสดุก่อสร้าง", "น้ำดื่มลุ่มน้ำปิง", "รุ่งเรืองขนส่งและโลจิสติกส์ (ประเทศไทย)", "ฟ้าใสดีไซน์",
                             "กิ่งแก้วฟาร์ม"};
    // Only the first company exists on disk; the others get made-up figures below.
    QList<SavedCompany> companies{sample("DATA00", -1)};
    for (int number = 1; number < 100; ++number)
        companies.append({"บริษัท " + trades[number % 5] + " จำกัด", QString("Z:\\ExpressI\\DATA%1").arg(number)});
    open(companies);
    for (int number = 1; number < 100; ++number) {
        // The remainders mix zeros with very wide amounts. Number 95 has an output VAT of
        // 312,345.67 x 5 x 95 = 148,364,193.25, and multiples of 6 have none.
        app.shell().taxTools().firmSummaries[folderKey(companies[number].dataDir)] = {
            .scope = "MONTH",
            .outputVat = 312'345.67 * (number % 6) * number,
            .inputVat = 52'110.4 * (number % 4),
            .unclaimedVatCount = number % 3 * 14,
            .unclaimedVatAmount = 20'412.5 * (number % 3),
            .pnd53Count = number,
            .pnd53Tax = 20'480.25 * number,
            .unpostedGlCount = number % 2 * number};
    }
    click(0, Scan);
    click(0, Company);
    EXPECT_EQ(app.shell().dataDir(), companies[0].dataDir);
    EXPECT_EQ(app.shell().moduleKey(), "company");
    app.shell().dismissStatus();
    app.open("firm_dashboard");
    for (const CompanyColumn tick : {VatPulled, Pp30Filed, PndFiled, Closed})
        click(2, tick);
    writeNote(2, "พี่นกดูแล");
    app.screenshot("firm_hundred");
    app.screenshot("firm_hundred_whole", 1200);
    // Zero means that no column is pushed out of view, even by the widest figures and a note.
    EXPECT_EQ(table().horizontalScrollBar()->maximum(), 0);

    // Removing the last row must not scroll the table back to its top: the new last row has to
    // stay in view. It is then ticked as the second closed company of 99.
    click(99, Remove);
    click(98, Closed);
    EXPECT_TRUE(table().viewport()->rect().contains(table().visualRect(index(98, Closed)).center()));
    EXPECT_THAT(app.texts(), Holds("2 / 99"));
}
