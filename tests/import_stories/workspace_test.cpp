// The import off its happy path: issues, refusals, and pages or companies that are switched on the way.
#include "app/exchange/import/import_state.h"
#include "app/exchange/workspace/drop_zone.h"
#include "app/foundation/http.h"
#include "app/sheets/excel_rows.h"
#include "tests/app_support/scripted_server.h"
#include "tests/app_support/slow_link.h"
#include "tests/import_stories/import_story.h"
#include "tests/sheets/handmade_workbook.h"

#include <QDropEvent>
#include <QLocalServer>
#include <QMimeData>
#include <QNetworkReply>

#include <span>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kavolin {
namespace {

using testing::IsEmpty;
using testing::Not;

// The page offers this button until a file has been picked, and `pickAnother` from then on, so
// each click has to name the one that fits the page's state. A part of a label is enough to find a
// button: "ส่งออกรายงานผลการนำเข้า" also finds the button whose text goes on with "Excel (3
// รายการ)".
const QString pick = "เลือกไฟล์ Excel เพื่อตรวจสอบ";
const QString pickAnother = "เปลี่ยนไฟล์ Excel ใหม่";
const QString commit = "บันทึก \"บิลขาย\" เข้า Express (";
const QString confirm = "ยืนยันบันทึกเลย";
// Stops after the book's prefix, so that it fits whichever number came last. The time is the one
// that the tests' clock gives an import.
const QString reimportWarning = "เคยถูกนำเข้าแล้วเมื่อ 2026-12-20 09:00 (เลขที่ล่าสุด IV";

// One row in the column order that `writeSales` heads. The price includes VAT: 10 x 107 is 1070
// baht, 70 of it VAT, so two such bills come to 2140 with 140 VAT. With `docnum` empty, the bill
// takes the next number of its book.
QStringList sale(const QString &billRef, const QString &customer = "C0001", const QString &docnum = {})
{
    return {billRef, docnum, "2026-12-16", customer, "P-0001", "10", "107"};
}

// Puts each test on the sales page with a valid workbook of two bills on disk, not yet picked. A
// test then rewrites that file if it needs other rows, clicks `pick` to have it checked, and
// commits through `pressCommit`, or click by click where something must happen while the question
// is open. Results are read from the page's texts, the shell's state, the stored settings and the
// company's own files.
class Workspace : public ImportStory {
protected:
    Workspace()
    {
        app.open("sales_invoice");
        writeSales({sale("B1"), sale("B2")});
    }

    // Takes the rows by value, because the headings are put in front of them: the caller's list
    // keeps its size, and a test may still count its bills by it.
    void writeSales(SheetRows rows) const
    {
        rows.prepend({"bill_ref", "docnum", "docdat", "cuscod", "stkcod", "qty", "unitpr"});
        writeFile(rows);
    }

    // Needs a check that passed, since the commit button is missing otherwise. The first click
    // only opens the question; the second one saves.
    void pressCommit()
    {
        app.click(commit);
        app.click(confirm);
    }

    /// Drags the files over the drop zone, and lets go unless it refuses them.
    void drop(const QStringList &paths)
    {
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        // Both events below only point to this data, so it has to outlive them.
        QMimeData files;
        files.setUrls(urls);
        DropZone *zone = app.shown<DropZone>().first();
        QDragEnterEvent enter({9, 9}, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
        QApplication::sendEvent(zone, &enter);
        // The hint to let go of the mouse tells whether the zone took the drag: it shows exactly
        // when the app is not busy, even for files that the drop will then reject by their
        // extension.
        EXPECT_EQ(app.shows("ปล่อยเมาส์"), !app.shell().busy());
        QDropEvent release({9, 9}, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, {});
        // QApplication passes a drop on only where the drag was accepted before, so a zone that
        // refused the drag never sees this event.
        QApplication::sendEvent(zone, &release);
        support::settle();
        EXPECT_FALSE(app.shows("ปล่อยเมาส์"));
    }

    /// Runs `action` at the moment when the server next answers.
    void atNextAnswer(const std::function<void()> &action)
    {
        // Runs once, for whichever request is answered first, so set it directly before the click
        // whose request is meant. The connection ends with the window.
        QObject::connect(&network(), &QNetworkAccessManager::finished, &app.window(), action, Qt::SingleShotConnection);
    }

    // A button that is scrolled out or clipped, even in part, has a visible region smaller than
    // its own rectangle. One that isn't on the page counts as out of view too.
    bool isInView(const QString &button) const
    {
        const QWidget *widget = app.button(button);
        return widget && widget->visibleRegion().boundingRect() == widget->rect();
    }

    // The list has the newest document first. Without any, this returns an empty document rather
    // than failing.
    CommittedDocument newestDocument() const
    {
        return app.shell().imports()->committedDocs(expressModules().first()).value(0);
    }
    // Reads the settings from disk each time, so that it shows what was stored and not what the
    // running app remembers.
    QList<ImportHistoryEntry> history() const { return loadSettings(app.environment.supportDir).importHistory; }
    QString companyDir() const { return QString::fromStdU16String(company.u16string()); }
};

TEST_F(Workspace, TakesTheFirstWorkbookOfADropUnlessItIsBusy)
{
    app.screenshot("import_empty");
    // With no workbook among the files, the message names the first one's extension, in lower
    // case.
    drop({app.path("ใบเสร็จ.PDF"), app.path("README")});
    EXPECT_THAT(app.status(), Holds("ไม่รองรับไฟล์นามสกุล \".pdf\""));
    // A name that is nothing but an extension counts as a file of unknown type, not as a workbook.
    drop({app.path(".xlsx")});
    EXPECT_THAT(app.status(), Holds("ไม่รองรับไฟล์นามสกุล \"ไม่ทราบ\""));
    {
        // The app stays busy for as long as this guard lives; the block ends it before the next
        // drop.
        const auto busy = app.shell().holdBusy();
        drop({file});
        EXPECT_FALSE(app.shows("ไฟล์ที่เลือก"));
    }
    // The workbook is neither first nor last, so the zone has to skip the PDF and leave the CSV
    // alone.
    drop({app.path("ใบเสร็จ.pdf"), file, app.path("other.csv")});
    EXPECT_THAT(app.texts(), Holds("ทั้งหมด 2 รายการ  |  ยอดรวมสุทธิ: 2140.00 บาท"));
    EXPECT_TRUE(isInView(commit));
    app.screenshot("import_ready");
    app.click(commit);
    EXPECT_THAT(app.texts(), HoldsLike("เข้าเล่ม: IV (*)\nยอดสุทธิรวม: 2,140.00 บาท (VAT 140.00 บาท)"));
    app.screenshot("import_confirmation");
    app.click("ยังไม่บันทึก");
    EXPECT_FALSE(app.shows("ที่เพิ่งบันทึกในรอบนี้"));
}

TEST_F(Workspace, ListsTheIssuesOfServerAndEngineAndSavesThem)
{
    QStringList undated = sale("B1");
    // Index 2 is `docdat`, here a word in place of a date.
    undated[2] = "เมื่อวาน";
    writeSales({undated, sale("B2", "NOBODY"), sale("B3")});
    app.click(pick, file);
    EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 2 จุด"));
    EXPECT_THAT(app.texts(), HoldsLike("• B1 (docdat): *\n• B2 (cuscod): *NOBODY"));
    // B3 has no issue, yet nothing can be committed: one bad bill holds back the whole file.
    EXPECT_FALSE(app.button(commit));
    app.screenshot("import_issues");

    const QString saved = app.path("errors.xlsx");
    app.click("ดาวน์โหลดไฟล์แจ้งจุดผิด", saved);
    const SheetRows rows = ExcelRows::readSheetRows(saved);
    // One row of headings and one for each of the two issues.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_THAT(rows[2].join('|'), HoldsLike("2|B2|cuscod|*|บิลขาย"));
    EXPECT_EQ(app.shell().lastSavedFile(), saved);
}

TEST_F(Workspace, NamesLinesWhosePricesHaveMoreDecimalsThanTheBillKeeps)
{
    // A bill keeps two decimals of its price, and each of these would change its line's value when cut to two.
    const std::pair<QString, QString> lines[] = {{"200", "1.005"},     {"200", "0.995"},      {"200", "2.675"},
                                                 {"3", "33.3333"},     {"10000", "107.0049"}, {"0.5", "200.005"},
                                                 {"1.2345", "9.8765"}, {"333", "0.3333"}};
    SheetRows rows;
    // For example, 3 x 33.3333 is 99.9999, which rounds to 100.00, while 3 x 33.33 is 99.99.
    // Likewise 200 x 1.005 is 201, but 200 or 202 with a price of 1.00 or 1.01.
    for (const auto &[quantity, price] : lines) {
        // Each line gets a bill of its own, B1 to B8, so the number of issues must equal the
        // number of lines.
        QStringList row = sale("B" + QString::number(rows.size() + 1));
        row[5] = quantity;
        row[6] = price;
        rows << row;
    }
    writeSales(rows);
    app.click(pick, file);
    EXPECT_THAT(app.status(), Holds(QString("พบข้อมูลไม่ถูกต้อง %1 จุด").arg(rows.size())));
    EXPECT_FALSE(app.button(commit));
}

TEST_F(Workspace, NamesAnAmountThatIsNoNumber)
{
    QStringList priced = sale("B1");
    // Both the thousands comma and the currency word must stay in the message as typed, so that
    // the user can find the cell.
    priced[6] = "1,234.50 บาท";
    writeSales({priced, sale("B2")});
    app.click(pick, file);
    EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 1 จุด"));
    EXPECT_THAT(app.texts(), HoldsLike("• B1 (unitpr): *\"1,234.50 บาท\" ไม่ใช่ตัวเลข กรุณาใส่เฉพาะตัวเลข"));
    EXPECT_FALSE(app.button(commit));
    app.screenshot("import_amount_no_number");
}

TEST_F(Workspace, FailsAFileWithoutRowsUnderItsHeadings)
{
    // The real headings are in the third row, under a title and a blank row. The message has to
    // name row 1, so that the user sees which row was read as the headings.
    writeFile({{"รายงานยอดขาย ธันวาคม 2569"},
               {},
               {"bill_ref", "docnum", "docdat", "cuscod", "stkcod", "qty", "unitpr"},
               sale("B1")});
    app.click(pick, file);
    app.click("ใช้เฉพาะครั้งนี้");
    EXPECT_TRUE(app.shell().statusIsError());
    EXPECT_THAT(app.status(), Holds("ไม่พบรายการข้อมูลใต้หัวตาราง"));
    EXPECT_THAT(app.status(), Holds("แถวที่ 1"));
    EXPECT_FALSE(app.button(commit));
    app.screenshot("import_no_rows");
}

TEST_F(Workspace, TheBannerKeepsTheCommitsWordsAndShowsOnlyAFileJustSaved)
{
    importFile(2);
    EXPECT_THAT(app.status(), Holds("สำเร็จครบทั้งหมด 2 รายการ"));
    // A commit alone saves no workbook, so there is no folder to open yet.
    EXPECT_FALSE(app.shows("เปิดโฟลเดอร์ไฟล์"));
    app.screenshot("import_committed_banner");

    app.click("ส่งออกรายงานผลการนำเข้า", app.path("report.xlsx"));
    app.click("เปิดโฟลเดอร์ไฟล์");
    EXPECT_EQ(app.shownFiles, QStringList{app.path("report.xlsx")});
    // Exporting saves another workbook, and the button must now lead to that one instead of the
    // report.
    exported();
    app.click("เปิดโฟลเดอร์ไฟล์");
    EXPECT_EQ(app.shownFiles.last(), app.path("export.xlsx"));
    app.click(pickAnother, file);
    EXPECT_FALSE(app.shows("เปิดโฟลเดอร์ไฟล์"));
}

TEST_F(Workspace, ReportsEachWorkbookThatCannotBeSaved)
{
    importFile(2);
    // A commit followed by a file with an issue brings up all three save buttons of the loop at
    // once: the sample, the issues and the report.
    writeSales({sale("B1", "NOBODY")});
    app.click(pickAnother, file);
    for (const char *button : {"โหลดไฟล์ตัวอย่าง (", "ดาวน์โหลดไฟล์แจ้งจุดผิด", "ส่งออกรายงานผลการนำเข้า"}) {
        // Clears the last round's message, which would otherwise satisfy the checks of the next
        // one.
        app.shell().showStatus("-");
        // The path goes through a regular file as if it were a folder, so nothing can be created
        // there.
        app.click(button, file + "/below a file.xlsx");
        EXPECT_TRUE(app.shell().statusIsError()) << button;
        EXPECT_THAT(app.status(), Holds("ไม่สำเร็จ: ")) << button;
        EXPECT_EQ(app.shell().lastSavedFile(), "") << button;
    }
}

TEST_F(Workspace, WarnsOfAReimportAtOnceAndLaterInThatCompanyOnly)
{
    importFile(2);
    EXPECT_THAT(app.texts(), Holds(reimportWarning));
    // The warning informs but doesn't block: the same file may be committed again.
    EXPECT_TRUE(app.button(commit));
    EXPECT_EQ(history().size(), 1);
    EXPECT_TRUE(isInView("ส่งออกรายงานผลการนำเข้า"));
    app.screenshot("import_committed");

    // A fresh start loses what the app held in memory, so the warning that follows has to come
    // from something stored.
    app.start();
    app.logIn();
    app.open("sales_invoice");
    app.click(pick, file);
    EXPECT_THAT(app.texts(), Holds(reimportWarning));
    app.connectSampleCompany("DATA02", 5);
    // `pick` is on the page again, because the switch to the other company dropped the file.
    app.click(pick, file);
    EXPECT_THAT(app.texts(), Not(Holds(reimportWarning)));
}

TEST_F(Workspace, APartialCommitWarnsTooAndItsReportNamesTheFailure)
{
    // The second bill asks for the number after the book's next, which someone makes the book's next in Express once
    // the check has passed: the first bill is given it.
    const QString taken = following(app.shell().imports()->selectedBook(expressModules().first())->nextNumber);
    writeSales({sale("B1"), sale("B2", "C0001", taken), sale("B3")});
    app.click(pick, file);
    ASSERT_FALSE(app.shell().statusIsError()) << app.texts().toStdString();
    editCompany([&](books::Company &open) {
        xbase::Record book = open.table("ISRUN").find({{"PREFIX", "IV"}, {"DOCTYP", "IV"}}).value();
        // The table keeps the number without its two-letter prefix, hence `mid(2)`.
        open.table("ISRUN").update(book.setText("DOCNUM", taken.mid(2).toStdString()));
    });
    pressCommit();
    EXPECT_THAT(app.status(), Holds("บันทึกสำเร็จ 2 จาก 3 รายการ"));
    EXPECT_THAT(app.status(), Not(Holds("ERR|")));
    EXPECT_THAT(app.texts(), Holds(reimportWarning));
    // A partial commit isn't entered in the import history, so the warning above can't depend on
    // that list.
    EXPECT_EQ(history().size(), 0);
    EXPECT_FALSE(app.shell().restorePoints().isEmpty());
    app.screenshot("import_partial_whole", 2100);

    // The report is saved from another module's page, and must still carry the name and rows of
    // the sales import.
    app.open("receipt");
    app.click("ส่งออกรายงานผลการนำเข้า Excel (3 รายการ)", app.path("report.xlsx"));
    EXPECT_EQ(app.dialogs->asked.last().fileName, "รายงานผลการนำเข้า_บิลขาย_20261220.xlsx");
    const SheetRows rows = WorkbookReader(readFile(app.path("report.xlsx"))).rows("ImportReport");
    EXPECT_THAT(rows.first().join('|'), Holds("หมวด: บิลขาย|บริษัท: DATA01"));
    EXPECT_THAT(rows.last(3)[0].join('|'), Holds("1|สำเร็จ|B1|" + taken + "|C0001|1070|"));
    // The failed bill has an empty number column; the number that it asked for appears only in the
    // reason.
    EXPECT_THAT(rows.last(3)[1].join('|'), HoldsLike("2|ไม่สำเร็จ|B2||C0001|1070|*" + taken));
    EXPECT_THAT(rows.last(3)[1].join('|'), Not(Holds("ERR|")));

    app.open("sales_invoice");
    app.click(pick, file);
    EXPECT_EQ(app.shell().imports()->previousImport()->importedAt, "2026-12-20 09:00");
}

TEST_F(Workspace, ADocumentIsListedAndCancelledOnlyInItsOwnCompany)
{
    importFile(2);
    const CommittedDocument own = newestDocument();

    app.connectSampleCompany("DATA02", 20);
    EXPECT_FALSE(app.shows("เลขที่/รหัส:"));
    importFile(2);
    // The test proves nothing unless both companies hold the same number: only then could a
    // cancellation in the wrong one hit a real document.
    ASSERT_EQ(newestDocument().docnum, own.docnum);
    const QString other = app.shell().dataDir();

    app.connect(companyDir());
    app.clickCell(0, 2);
    app.screenshot("import_cancel_question");
    support::await(app.shell().connectDataFolder(other)); // Under the open question.
    app.click("ยืนยันยกเลิก");
    // The other company is connected now, and its document of the same number must have survived
    // the confirmation.
    EXPECT_THAT(exported(), Holds(own.docnum));

    app.connect(companyDir());
    app.clickCell(0, 2);
    app.click("ยืนยันยกเลิก");
    EXPECT_THAT(app.texts(), HoldsLike(own.docnum + "*[ยกเลิกแล้ว]"));
    app.screenshot("import_cancelled_whole", 2000);
    EXPECT_THAT(exported(), Not(Holds(own.docnum)));
    app.connect(other);
    EXPECT_FALSE(app.shows("[ยกเลิกแล้ว]"));
}

TEST_F(Workspace, ADocumentWhoseNumberWasGivenAgainCannotBeCancelled)
{
    importFile(2);
    const QString number = newestDocument().docnum;
    const auto yes = []() -> QCoro::Task<bool> { co_return true; };
    // Undoes the import in the company's files, which frees the numbers while the page still lists
    // B1 and B2.
    support::await(app.shell().restoreWithConfirmation(app.shell().restorePoints().first(), yes()));
    writeSales({sale("B3", "C0002", number)});
    app.click(pickAnother, file);
    pressCommit();
    // B3 now owns the number and can be cancelled. B2, listed with the same number, has lost its
    // button, as cancelling it would hit B3. B1 keeps its own.
    EXPECT_THAT(app.texts(), HoldsLike(number + "  (B3)*ยกเลิกบิลนี้\n*" + number + "  (B2)*บาท | \n*(B1)*ยกเลิกบิลนี้"));
}

TEST_F(Workspace, ACheckIsNeverCommittedIntoAnotherCompany)
{
    app.click(pick, file);
    // Connecting the same folder again keeps the check, so the commit button is still there to
    // click.
    app.connect(companyDir());
    app.click(commit);
    support::await(app.shell().connectDataFolder(app.makeCompany("DATA02", 5))); // Under the open question.
    app.click(confirm);
    EXPECT_FALSE(app.button(commit));
    EXPECT_THAT(app.texts(), Not(Holds("ไฟล์ที่เลือก")));
    EXPECT_THAT(app.texts(), Not(Holds("ที่เพิ่งบันทึกในรอบนี้")));

    // Now the company changes while the check is under way: its result belongs to the folder left
    // behind and must not appear in the new one.
    atNextAnswer([&] { app.shell().connectDataFolder(companyDir()); });
    app.click(pick, file);
    EXPECT_EQ(app.shell().dataDir(), companyDir());
    EXPECT_FALSE(app.button(commit));
}

TEST_F(Workspace, ACheckThatOutlivesItsPageIsDroppedButACommitGoesThrough)
{
    atNextAnswer([&] { app.shell().openModule("quotation"); });
    app.click(pick, file);
    EXPECT_THAT(app.texts(), Holds("กรุณาเลือกหรือลากไฟล์ Excel มาวาง"));
    EXPECT_THAT(app.status(), Not(Holds("ตรวจสอบครบแล้ว")));
    // A dropped check must still release the app, or no later import could start.
    EXPECT_FALSE(app.shell().busy());

    app.open("sales_invoice");
    app.click(pick, file);
    // Set only after the check is done, so that it catches an answer to the commit and not to the
    // check.
    atNextAnswer([&] { app.shell().openModule("quotation"); });
    pressCommit();
    EXPECT_FALSE(app.shows("เลขที่/รหัส:"));
    app.open("sales_invoice");
    EXPECT_EQ(app.texts().count("เลขที่/รหัส:"), 2);
}

/// The words of Latin letters in a message, but for the names of programs, of files and of their parts.
QStringList latinWords(const QString &message)
{
    static const QRegularExpression word("[A-Za-z]{2,}");
    QStringList words;
    for (const QString &token : message.split(' ', Qt::SkipEmptyParts)) {
        if (token.contains('/') || token.contains('.'))
            continue;
        for (const auto &match : word.globalMatch(token)) {
            if (!QStringList{"Excel", "Kavolin", "Express", "xlsx"}.contains(match.captured()))
                words << match.captured();
        }
    }
    return words;
}

/// Holds a file as Excel holds an open workbook, so that no other program can open it.
class HeldFile {
public:
#ifdef _WIN32
    // A share mode of 0 makes every other attempt to open the file fail until the handle is
    // closed.
    explicit HeldFile(const QString &path)
        : m_handle(CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldFile() { CloseHandle(m_handle); }
    bool holds() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
#else
    // Files here have no such lock, and not even root can open a socket that listens at the path.
    explicit HeldFile(const QString &path)
    {
        // A socket can't be bound where a file exists. The workbook is therefore gone afterwards,
        // and the test has to write it anew.
        QFile::remove(path);
        m_socket.listen(path);
    }
    bool holds() const { return m_socket.isListening(); }

private:
    QLocalServer m_socket;
#endif
    // A copy would close the same handle a second time.
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
};

/// A workbook of one sheet "Data" whose rows are written as given, and which is changed after it is packed.
QByteArray workbook(const std::string &rows, const std::function<void(QByteArray &)> &change = {})
{
    // Stored without compression, the sheet's text stands readable in the packed bytes, where
    // `change` can find and replace it.
    QByteArray bytes = handmade::zipOf(handmade::parts(rows), ZIP_CM_STORE);
    if (change)
        change(bytes);
    return bytes;
}

TEST_F(Workspace, SaysWhatStoppedTheCheckInThaiWithAdviceThatFitsIt)
{
    const QString damaged = "(กรุณาเปิดไฟล์ใน Excel แล้วบันทึกใหม่เป็น .xlsx ก่อนนำเข้า): ไฟล์เสียหาย";
    const QString inUse = "(กรุณาปิดไฟล์ Excel ก่อนแล้วลองใหม่)";
    // Each file breaks at a different layer: no zip at all, a checksum that fails after a
    // same-length edit, malformed XML, a part that occurs twice, a document type, and a broken tag
    // behind another declared encoding.
    const std::pair<QByteArray, QString> files[] = {
        {"bill_ref,docnum\nB1,IV1\n", "ไม่ใช่ไฟล์บีบอัด"},
        {workbook("<row><c><v>1070</v></c></row>", [](QByteArray &bytes) { bytes.replace("1070", "9070"); }),
         "ไม่ตรงกับค่าตรวจสอบ"},
        {workbook("<row><c></row>"), "แท็กเปิดกับแท็กปิดไม่ตรงกัน"},
        {workbook("<row><c r=A1/></row>"), "คุณสมบัติของแท็ก"},
        {[] {
             auto parts = handmade::parts("<row/>");
             parts["@@@@@@@@"] = "<worksheet/>";
             return handmade::zipOf(parts, ZIP_CM_STORE).replace("@@@@@@@@", "data.xml");
         }(),
         "ส่วนที่ชื่อ data.xml ซ้ำกัน"},
        {workbook("</sheetData><!DOCTYPE a><sheetData>"), "ชนิดเอกสาร"},
        {handmade::zipOf([] {
             auto parts = handmade::parts("<row><c></row>");
             parts["data.xml"].insert(0, R"(<?xml version="1.0" encoding="ISO-8859-1"?>)");
             return parts;
         }()),
         "แท็กเปิดกับแท็กปิดไม่ตรงกัน"},
    };
    for (const auto &[bytes, reason] : files) {
        SCOPED_TRACE(reason.toStdString());
        saveFile(file, bytes);
        // Only the first round finds `pick`; a file that failed its check still counts as picked.
        app.click(app.button(pick) ? pick : pickAnother, file);
        EXPECT_THAT(app.status(), Holds(damaged));
        EXPECT_THAT(app.status(), Holds(reason));
        EXPECT_THAT(latinWords(app.status()), IsEmpty()) << app.status().toStdString();
    }

    {
        const HeldFile held(file);
        // Without this, a hold that didn't work would look like a wrong message from the app.
        ASSERT_TRUE(held.holds());
        app.click(pickAnother, file);
        EXPECT_THAT(app.status(), Holds(inUse));
        EXPECT_THAT(app.status(), Holds("ไฟล์เปิดอยู่ในโปรแกรมอื่น"));
        EXPECT_THAT(latinWords(app.status()), IsEmpty()) << app.status().toStdString();
    }

    // A good file again, so that the stopped server is the only thing left to fail.
    writeSales({sale("B1")});
    app.server.stop();
    app.click(pickAnother, file);
    EXPECT_THAT(app.status(), Holds("ติดต่อเซิร์ฟเวอร์ Kavolin ไม่ได้"));
    EXPECT_THAT(app.status(), Holds("เซิร์ฟเวอร์ไม่รับการเชื่อมต่อ"));
    EXPECT_THAT(app.status(), Not(Holds(inUse)));
    EXPECT_THAT(latinWords(app.status()), IsEmpty()) << app.status().toStdString();
    app.screenshot("import_server_down");
}

TEST_F(Workspace, AFailedRecheckLeavesNothingToCommit)
{
    app.click(pick, file);
    ASSERT_TRUE(app.button(commit));
    app.server.stop();
    // Choosing another profile reads the file again. The result of the earlier check must not
    // survive the failure, or bills read with the old columns could be committed.
    app.choose("FlowAccount");
    EXPECT_THAT(app.status(), Holds("อ่านไฟล์ด้วยโปรไฟล์จับคู่คอลัมน์ไม่สำเร็จ: "));
    EXPECT_FALSE(app.button(commit));
}

TEST_F(Workspace, AnExpiredLoginEndsTheCommitAtTheLoginPage)
{
    const support::Balances balances = support::recordedBalances(company);
    app.click(pick, file);
    // The account is disabled between check and commit, so the commit is the first to meet the
    // refusal.
    app.server.command({"user", "disable", "--email", app.server.email});
    pressCommit();
    EXPECT_TRUE(app.field("รหัสผ่าน"));
    EXPECT_EQ(support::recordedBalances(company), balances);
    EXPECT_EQ(history().size(), 0);
}

TEST_F(Workspace, AServersRefusalIsAFailureInItsOwnWords)
{
    support::ScriptedServer server;
    // One reply serves the login and the check alike: it has a token and a user for the one, and a
    // prepared bill without errors for the other.
    server.alwaysReply(200, R"({"token":"t","user":{"id":1},"prepared_bills":[{"header":{"docdat":"20261216"}}]})");
    app.environment.serverAddress = server.address();
    app.start();
    app.logIn();
    app.open("sales_invoice");
    app.click(pick, file);

    struct Refusal {
        int status;
        const char *body;
        const char *shown;
    };
    // Both come with status 200: errors refuse the commit even if jobs are sent along, and a reply
    // without jobs has nothing to save.
    const Refusal ofCommit[] = {
        {200, R"({"errors":[{"bill_ref":"B1","field":"qty","message":"too many"}],"jobs":[{}]})", "B1 (qty): too many"},
        {200, R"({"errors":[],"jobs":[]})", "ยังไม่มีข้อมูลใดถูกบันทึก"},
    };
    const Refusal ofBoth[] = {
        {503, R"({"message":"down for repairs"})", "down for repairs"},
        {502, "<html>", "(502)"},
        {200, R"({"code":"QUOTA","message":"over the quota"})", "over the quota"},
    };
    const auto expectFailure = [&](const Refusal &refusal, const QString &start, const std::function<void()> &action) {
        server.alwaysReply(refusal.status, refusal.body);
        action();
        EXPECT_TRUE(app.shell().statusIsError()) << refusal.body;
        EXPECT_THAT(app.status(), HoldsLike(start + '*' + refusal.shown));
    };
    // The refused commits come first, as each leaves the checked file in place for the next. A
    // refused check leaves nothing to commit, so those run last.
    for (const auto &refusals : {std::span<const Refusal>(ofCommit), std::span<const Refusal>(ofBoth)}) {
        for (const Refusal &refusal : refusals)
            expectFailure(refusal, "เกิดข้อผิดพลาดระหว่างบันทึก", [&] { pressCommit(); });
    }
    EXPECT_EQ(history().size(), 0);
    EXPECT_THAT(app.texts(), Not(Holds(reimportWarning)));
    for (const Refusal &refusal : ofBoth)
        expectFailure(refusal, "ตรวจสอบไฟล์ไม่สำเร็จ เพราะเซิร์ฟเวอร์ Kavolin ตอบกลับผิดพลาด",
                      [&] { app.click(pickAnother, file); });
}

TEST_F(Workspace, ACheckCutForASlowLinkSaysSoInTheServersWords)
{
    support::SlowLink link(app.server.address());
    app.environment.serverAddress = link.address();
    app.start();
    app.logIn();
    app.open("sales_invoice");
    // More than the system's buffers hold, so that the app is still sending its bills when the server answers.
    SheetRows rows{{"bill_ref", "docdat", "cuscod", "stkcod", "stkdes", "qty", "unitpr"}};
    // 2000 descriptions of 4000 characters make about 8 MB to send.
    for (int bill = 0; bill < 2000; ++bill)
        rows << QStringList{QString("B%1").arg(bill), "2026-12-16", "C0001", "P-0001", QString(4000, 'x'), "10", "107"};
    writeFile(rows);
    // Stalled only now, so that the login above gets through at full speed.
    link.stall(64 * 1024);
    app.click(pick, file);
    EXPECT_TRUE(app.shell().statusIsError());
    EXPECT_THAT(app.status(), Holds("ตรวจสอบไฟล์ไม่สำเร็จ: [SLOW_CONNECTION] การเชื่อมต่ออินเทอร์เน็ตช้าเกินไป"));
    EXPECT_FALSE(app.button(commit));
    app.screenshot("import_slow_link");
}

// Stands outside the fixture, because it needs an app that has no company connected yet.
TEST(WorkspaceWithoutAFolder, LeadsToTheCompanyPage)
{
    support::AppDriver app;
    app.logIn();
    app.open("sales_invoice");
    EXPECT_FALSE(app.button(pick));
    app.screenshot("import_no_folder");
    app.click("ไปเลือกโฟลเดอร์ Express");
    EXPECT_EQ(app.shell().moduleKey(), "company");

    app.connectSampleCompany("DATA01", 5);
    app.open("master_customer");
    // Customers are master data and have no document book to choose.
    EXPECT_FALSE(app.shows("เลือกเล่มเอกสาร"));
    app.screenshot("import_master");
    app.open("other_expense");
    app.screenshot("import_guide_whole", 1900);
    app.click("(Express → Excel)");
    app.screenshot("export_side");
}

} // namespace
} // namespace kavolin
