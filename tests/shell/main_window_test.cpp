/*
 * Uses the main window as a person would, through a driver that clicks, types and reads the texts
 * on screen, with a test server and freshly made company folders behind it. Connecting, jobs and
 * dialogs finish asynchronously, so the tests let them settle before they look at texts, focus or
 * files. Tab keys go to the window's handle rather than to a chosen widget, so that each one lands
 * wherever the window itself would send it. The tests about file dialogs swap the driver's answers
 * for dialogs that really open, and do so before logging in.
 */
#include "app/company/restore/restore_points.h"
#include "app/exchange/import/import_questions.h"
#include "app/platform/file_dialogs.h"
#include "app/platform/paths.h"
#include "app/widgets/button.h"
#include "tests/app_support/app_driver.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/engine_support/test_company.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

using namespace kavolin;
using namespace support;
using testing::AllOf;
using testing::Not;

namespace {

// Runs one batch job that backs up ARMAS before adding the customer, so each call also leaves one
// restore point behind. The job is awaited, which keeps the points in the order of the calls. A
// failed ASSERT leaves only this function, not the test that called it.
void addCustomer(AppDriver &app, const QString &code)
{
    const QStringList job{"MODE|BATCH",
                          "DATADIR|" + app.shell().dataDir(),
                          "OUTFILE|" + app.path("batch.txt"),
                          "BACKUP_TABLES|ARMAS",
                          "JOB_START",
                          "MODE|MASTER_UPSERT",
                          "TARGET|ARMAS",
                          "ENTITYCODE|" + code,
                          "CUSNAM|ลูกค้าใหม่",
                          "JOB_END"};
    const EngineResult result = await(app.shell().engine().runJob(job));
    ASSERT_TRUE(result.ok) << result.text.toStdString();
}

} // namespace

TEST(MainWindow, ConnectsSwitchesAndRestoresCompanies)
{
    AppDriver app;
    app.logIn();
    app.screenshot("home_not_connected");
    app.click("ลองดูตัวอย่างหน้าจอ");
    EXPECT_THAT(app.texts(), AllOf(Holds("~1,540 รายการ"), Holds("เสร็จแล้ว 0 / 3 ขั้น")));
    app.screenshot("home_sample_view", 1080);

    const QString first = app.makeCompany("บริษัทหนึ่ง");
    app.click("เลือกโฟลเดอร์ Express", first);
    EXPECT_THAT(app.texts(),
                AllOf(Holds("พร้อมทำงาน: บริษัทหนึ่ง"), Holds("01/01/2569 – 31/12/2569"), Holds("ยังไม่มีไฟล์สำรอง")));
    // A company made with 0 has no sales documents, which tells it apart from the first one on the
    // page.
    app.click("เปลี่ยนโฟลเดอร์บริษัท", app.makeCompany("DATA02", 0));
    EXPECT_THAT(app.texts(), AllOf(Holds("พร้อมทำงาน: DATA02"), Holds("~0 ใบ")));
    app.choose("บริษัทหนึ่ง");
    EXPECT_EQ(app.shell().dataDir(), first);

    // Taken before the four jobs. The oldest restore point dates from before NEW1 was added, so
    // restoring it must bring back exactly these files and this count.
    const auto before = filesIn(toFsPath(first));
    const qint64 customers = app.shell().companyScan()->customerCount;
    for (const char *code : {"NEW1", "NEW2", "NEW3", "NEW4"})
        addCustomer(app, code);

    // The next login reconnects by itself.
    app.click("ออกจากระบบ");
    app.logIn();
    EXPECT_EQ(app.shell().companyScan()->customerCount, customers + 4);
    app.click("ดูจุดสำรองทั้งหมด (4 ชุด)");
    // The page lists the newest point first, so the last button with this label belongs to the
    // oldest one. The buttons are looked up on each call, because the page may have built new ones
    // since.
    const auto pressOldest = [&] {
        QList<QAbstractButton *> buttons = app.shown<QAbstractButton>();
        buttons.removeIf([](const QAbstractButton *button) { return button->text() != "ย้อนกลับเป็นชุดนี้"; });
        buttons.last()->click();
        settle();
    };
    pressOldest();
    app.screenshot("restore_question");
    app.click("ยกเลิก");
    // Still the four from the jobs: the point that guards against a mistaken restore is made only
    // after the question has been confirmed.
    EXPECT_EQ(listRestorePoints(first).size(), 4);

    pressOldest();
    app.click("ยืนยันกู้คืนข้อมูล");
    // All four customers are gone again, not just the last one, and the page has scanned the
    // company anew by itself.
    EXPECT_EQ(app.shell().companyScan()->customerCount, customers);
    EXPECT_TRUE(filesIn(toFsPath(first)) == before);
    EXPECT_THAT(app.texts(), Holds("(กันพลาดก่อนย้อนกลับ)"));
    app.screenshot("home_connected", 1640);
    // Neither the jobs nor the restore may leave working files behind.
    EXPECT_TRUE(QDir(app.environment.tempDir).isEmpty());
}

TEST(MainWindow, OnlyTheLatestConnectCountsAndAFailedOneKeepsNothingOfTheLastCompany)
{
    AppDriver app;
    app.logIn();
    const QString overtaken = app.makeCompany("DATA01");
    const QString latest = app.makeCompany("DATA02", 0);
    // The second connect starts while the first is still pending. Only DATA02 has no sales
    // documents, so a count of 0 below shows whose scan was kept.
    app.shell().connectDataFolder(overtaken);
    app.shell().connectDataFolder(latest);
    settle();
    EXPECT_EQ(app.shell().companyScan()->salesDocCount, 0);
    // The overtaken folder must not enter the list either, although its connect was started first.
    EXPECT_EQ(app.shell().settings().savedCompanies, (QList<SavedCompany>{{"DATA02", latest}}));
    EXPECT_FALSE(app.shell().busy());

    // The open period is shown as ending on 31/12/2569, which is 2026 (2569 − 543), yet the whole
    // following year still counts as open. So 31 December 2027 passes, and one day later the
    // warning appears.
    app.now = QDateTime({2027, 12, 31}, {9, 0});
    EXPECT_TRUE(app.shell().isTodayInOpenPeriod());
    app.now = app.now.addDays(1);
    app.open("company");
    EXPECT_THAT(app.texts(), Holds("⚠ งวดเดือนปัจจุบันยังไม่เปิด (01/01/2569 – 31/12/2569)"));

    // The é is the letter that the message complains about.
    app.click("เปลี่ยนโฟลเดอร์บริษัท", app.makeCompany("Café", 0));
    EXPECT_THAT(app.status(), AllOf(Holds("ไม่สามารถเชื่อมต่อโฟลเดอร์นี้ได้"), Holds("มีตัวอักษรที่ Express อ่านไม่ได้")));
    EXPECT_FALSE(app.shell().isConnected());
    // The setting still names the last folder that did connect, although the shell is now
    // connected to none.
    EXPECT_EQ(app.shell().settings().expressDataDir, latest);
    app.screenshot("home_failed_connect");

    // The folder that failed is no company to report for.
    app.click("ศูนย์ช่วยเหลือ");
    EXPECT_THAT(app.texts(), Holds("บริษัท: -"));
    app.click("ส่งถึงทีมงาน");
    // Both the company and its version are empty in the ticket, so nothing of DATA02 has been
    // carried over.
    EXPECT_THAT(app.server.command({"ticket", "list"}), Holds("company:   version: "));
}

TEST(MainWindow, TheShortcutTilesShareTheirSectionInUpToThreeColumns)
{
    AppDriver app;
    app.logIn();
    // One tile, found by its accessible name, is enough to get at the section that holds them all:
    // its parent.
    QList<PressableCard *> tiles = app.shown<PressableCard>();
    tiles.removeIf([](const PressableCard *tile) { return tile->accessibleName() != "นำเข้าบิลขาย"; });
    ASSERT_EQ(tiles.size(), 1);
    QWidget &section = *tiles.first()->parentWidget();

    // Tiles are 12 apart and share what remains, rounded down: (560 − 12) / 2 = 274, (899 − 12) /
    // 2 = 443 and (900 − 2 × 12) / 3 = 292. The pairs 559/560 and 899/900 sit on either side of
    // the widths at which a column is added.
    const struct {
        int width;
        int columns;
        int tileWidth;
    } cases[] = {{559, 1, 559}, {560, 2, 274}, {899, 2, 443}, {900, 3, 292}};
    for (const auto &[width, columns, tileWidth] : cases) {
        // Laying out directly gives the section exact widths without having to find a window size
        // for each of them.
        section.layout()->setGeometry({0, 0, width, 2000});
        // Tiles at y = 0 form the first line, so their number is the number of columns.
        QList<QWidget *> firstLine = section.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        firstLine.removeIf([](const QWidget *tile) { return tile->y() != 0; });
        EXPECT_EQ(firstLine.size(), columns) << width;
        EXPECT_EQ(tiles.first()->width(), tileWidth) << width;
    }

    // As wide as at 1280 × 720 with 150 % scaling, or a little narrower.
    app.window().resize(1280 - (section.width() - 560), 720);
    settle();
    // Whatever the section had beyond 560 was taken off the window. This works out only if the
    // window was 1280 wide before and the section takes up the whole change: a section of 600
    // would need a window of 1240.
    EXPECT_EQ(section.width(), 560);
    app.screenshot("home_tiles_560", 1100, app.window().width());
}

TEST(MainWindow, TheMenuIsSearchedAndEveryPageHasItsManual)
{
    AppDriver app;
    app.logIn();
    // The entry is not on screen until the search brings it up. The search ignores the spaces
    // around "PO" and hides entries that do not match, and emptying the field brings those back.
    EXPECT_FALSE(app.button("ใบสั่งซื้อ"));
    app.type("ค้นหาเมนู", " PO ");
    EXPECT_FALSE(app.button("สำนักงานบัญชี & ปิดงบ"));
    app.click("ใบสั่งซื้อ");
    EXPECT_EQ(app.shell().moduleKey(), "purchase_order");
    app.type("ค้นหาเมนู", "");
    EXPECT_TRUE(app.button("สำนักงานบัญชี & ปิดงบ"));

    const std::pair<const char *, const char *> manuals[] = {
        {"company_setup", "คู่มือใช้งาน Kavolin"},
        {"rd_prep", "ส่งออกไฟล์ยื่นภาษี RD Prep"},
        {"sales_invoice", "นำเข้า \"บิลขาย\" (Excel → Express)"},
    };
    for (const auto &[key, title] : manuals) {
        app.open(key);
        app.click("วิธีใช้หน้านี้");
        EXPECT_THAT(app.texts(), Holds(title));
        app.screenshot(QString("manual_") + key);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        // The dialog's own heading is gone, so Escape has closed it and the next page can be
        // opened.
        EXPECT_THAT(app.texts(), Not(Holds("คู่มือวิธีใช้งาน")));
    }
}

TEST(MainWindow, TabReachesEveryControlAndStaysInsideADialog)
{
    AppDriver app;
    app.connectSampleCompany();
    const CommittedDocument bill{.kindTitle = "บิลขาย", .canCancel = true, .docnum = "IV6900001"};
    // Lives outside the lambda that fills it, so that the unanswered question's task lasts through
    // the final round.
    std::optional<QCoro::Task<bool>> question;
    const std::function<void()> openings[] = {
        [&] { app.click("ศูนย์ช่วยเหลือ"); },
        [&] { question.emplace(confirmCancel(&app.window(), bill)); },
    };
    // Round 0 walks through the window without a dialog, round 1 through the help dialog and round
    // 2 through the question about cancelling. At the end of the first two rounds, openings[round]
    // prepares the next one.
    for (int round = 0; round < 3; ++round) {
        // Read afresh in each round. With a dialog open, these have to be the dialog's own
        // controls, since the counts below leave no room for one behind it.
        const QList<Pressable *> controls = app.shown<Pressable>();
        QSet<QWidget *> reached;
        QImage before = app.window().grab().toImage();
        // Ten steps more than there are controls, so that the focus also passes the stops that are
        // no Pressable, goes round past the end, and would be seen leaving a dialog.
        for (int step = 0; step < controls.size() + 10; ++step) {
            QTest::keyClick(app.window().windowHandle(), Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            reached << focused;
            // Each stop shows where the focus is.
            const QImage now = app.window().grab().toImage();
            EXPECT_NE(now, before) << round << ": " << focused->accessibleName().toStdString() << " "
                                   << focused->property("text").toString().toStdString();
            // Each picture is compared with the one just before it, so two neighbouring stops that
            // look the same fail even if both differ from the start.
            before = now;
        }
        // Each control is crossed off the set, and one that Tab never reached fails by name. What
        // stays in the set are stops that are no Pressable.
        for (Pressable *control : controls)
            EXPECT_TRUE(reached.remove(control)) << control->text().toStdString();
        EXPECT_EQ(reached.size(), round == 2 ? 0 : 1); // The menu's search box, then the ticket's message.
        if (round < 2) {
            // Closes the dialog of this round, if there is one, so that the next opens over the
            // bare window.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            settle();
            openings[round]();
            settle();
            EXPECT_THAT(app.texts(), Holds(round == 0 ? "ส่งถึงทีมงาน" : "ยืนยันยกเลิก"));
        }
    }
}

TEST(MainWindow, TheFocusShowsInADialogWhenQtHasMissedThatTheWindowIsActive)
{
    AppDriver app;
    app.connectSampleCompany();
    const CommittedDocument bill{.kindTitle = "บิลขาย", .canCancel = true, .docnum = "IV6900001"};
    QCoro::Task<bool> question = confirmCancel(&app.window(), bill);
    settle();
    // The dialog is a widget inside the main window, not a window of its own, so it is found among
    // the children. Dialogs that are hidden do not count.
    QList<QDialog *> dialogs = app.window().findChildren<QDialog *>();
    dialogs.removeIf([](const QDialog *dialog) { return !dialog->isVisible(); });
    ASSERT_EQ(dialogs.size(), 1);
    // As Qt's widgets are left when one of its own file dialogs closes from a native child window of its list: the
    // window has the keyboard, and gets the keys, but is no widget's active window. Qt has no other way to say so.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(nullptr);
    QT_WARNING_POP
    ASSERT_EQ(QGuiApplication::focusWindow(), app.window().windowHandle());

    QWindow *window = app.window().windowHandle();
    // The click goes to the window's handle at the middle of the dialog, in the window's
    // coordinates. It is the first input after the active window was taken away, and from here on
    // the focus has to work again.
    QTest::mouseClick(window, Qt::LeftButton, {},
                      dialogs.first()->mapTo(&app.window(), dialogs.first()->rect().center()));
    settle();
    QImage before = app.window().grab().toImage();
    for (int step = 0; step < 4; ++step) {
        QTest::keyClick(window, Qt::Key_Tab);
        // Asks the window, not QApplication, which widget would have the focus: the window
        // remembers one even while it is not the active window. hasFocus() then tells whether that
        // widget really has it.
        QWidget *focused = app.window().focusWidget();
        EXPECT_TRUE(focused->hasFocus()) << step;
        const QImage now = app.window().grab().toImage();
        EXPECT_NE(now, before) << step << ": " << focused->property("text").toString().toStdString();
        before = now;
    }
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    // Escape answers the question with no. Awaiting the task also proves that it ends rather than
    // waiting on.
    EXPECT_FALSE(await(std::move(question)));
}

TEST(MainWindow, EnterPressesADialogsMainButtonAndTheFocusComesBackFromAFileDialog)
{
    AppDriver app;
    // From here on a file button opens a real QFileDialog, which the test has to close itself.
    app.environment.dialogs = nativeFileDialogs();
    app.logIn();
    app.click("ศูนย์ช่วยเหลือ");
    // The key goes to whatever has the focus when the dialog opens. The complaint about an empty
    // message shows that the send button was pressed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_THAT(app.texts(), Holds("กรุณาพิมพ์อาการ"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();

    app.open("company_setup");
    // The button is remembered before the dialog opens, because it is the one that must have the
    // focus at the end.
    QAbstractButton *opener = app.button("ดาวน์โหลดแม่แบบ Excel");
    app.press("ดาวน์โหลดแม่แบบ Excel");
    settle();
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    // As the system's own dialog does on Windows, which the window then follows when it is activated again.
    opener->clearFocus();
    dialog->reject();
    settle();
    app.window().activateWindow();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), opener);
}

// The support dialog is the one that asks for a file, and it opens over any page. Its button is rebuilt with the file
// chosen, so the focus has nowhere to go back to.
TEST(MainWindow, TheKeyboardStaysInADialogWhoseFileDialogHasClosed)
{
    AppDriver app;
    app.environment.dialogs = nativeFileDialogs();
    app.connectSampleCompany();
    // The dialog is later accepted with this name, so the file has to exist.
    QImage(8, 8, QImage::Format_RGB32).save(app.path("screen.png"));
    const QString typed = "บริษัท ที่พิมพ์ไว้ จำกัด";
    const struct {
        const char *page;
        std::function<void()> prepare;
        QString kept; ///< Shown by the page as it was left.
    } cases[] = {
        {"company_setup", [&] { app.type("ชื่อบริษัท (ภาษาไทย)", typed); }, typed},
        {"sales_invoice", [&] { app.click("(Express → Excel)"); }, "ถึงวันที่"},
    };
    QWindow *window = app.window().windowHandle();
    for (const auto &[page, prepare, kept] : cases) {
        SCOPED_TRACE(page);
        app.open(page);
        prepare();
        app.click("ศูนย์ช่วยเหลือ");
        const QList<QDialog *> dialogs = app.window().findChildren<QDialog *>();
        // The dialog is drawn inside the main window, so isWindow() is false for it, unlike for a
        // file dialog. The accessible name picks it out from other dialogs that may be visible.
        const auto support = std::ranges::find_if(dialogs, [](const QDialog *dialog) {
            return dialog->isVisible() && !dialog->isWindow() && dialog->accessibleName().contains("แจ้งปัญหา");
        });
        ASSERT_NE(support, dialogs.end());

        QAbstractButton *opener = app.button("เลือกไฟล์");
        ASSERT_TRUE(opener);
        app.press("เลือกไฟล์");
        settle();
        auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(files);
        files->setDirectory(app.path(""));
        // This is the object name that Qt's own file dialog gives to its name field.
        files->findChild<QLineEdit *>("fileNameEdit")->setText("screen.png");
        opener->clearFocus(); // As the system's own dialog does on Windows.
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base class still runs the file dialog's version.
        static_cast<QDialog *>(files)->accept();
        app.window().activateWindow();
        settle();
        // The button's label has changed, so the file was taken and the button that opened the
        // dialog is no longer the one on screen.
        ASSERT_TRUE(app.button("เปลี่ยน"));

        // Twelve steps forward and then twelve back. After each one the focus must be on a widget
        // inside the support dialog, neither on the page behind it nor nowhere.
        for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            for (int step = 0; step < 12; ++step) {
                QTest::keyClick(window, Qt::Key_Tab, modifiers);
                const QWidget *focused = app.window().focusWidget();
                ASSERT_TRUE(focused && (*support)->isAncestorOf(focused))
                    << step << ": " << (focused ? focused->metaObject()->className() : "none") << " "
                    << (focused ? (focused->accessibleName() + focused->property("text").toString()).toStdString()
                                : "");
            }
        }
        app.screenshot(QString("support_dialog_after_file_") + page);
        // Escape must close the support dialog alone: the page stays open, with what it showed
        // before.
        QTest::keyClick(window, Qt::Key_Escape);
        settle();
        EXPECT_EQ(app.shell().moduleKey(), page);
        EXPECT_THAT(app.texts(), Holds(kept));
    }
}

TEST(MainWindow, AJobStartedFromAFileDialogGivesTheFocusBackWhenItEnds)
{
    AppDriver app;
    app.environment.dialogs = nativeFileDialogs();
    app.logIn();
    // Digits typed while the focus is astray could end up in this field, so it has to stay empty
    // throughout.
    const QLineEdit *search = app.field("ค้นหาเมนู");
    // Sends the keys 5 and 0 to the window, which passes them on to whatever has the focus at that
    // moment.
    const auto typeFifty = [&] {
        for (const Qt::Key key : {Qt::Key_5, Qt::Key_0})
            QTest::keyClick(app.window().windowHandle(), key);
    };
    const QString invoices = app.path("invoices.xlsx");
    // The order matters. The sample invoices are written by one row and opened by the next, and
    // the list of certificates is fetched before the PDF is made from it. An empty answer marks a
    // button that opens no file dialog.
    const struct {
        const char *page;
        const char *opener;
        QString answer;
    } cases[] = {
        {"company", "เลือกโฟลเดอร์ Express", app.makeCompany()},
        {"rd_prep", "ส่งออก ภ.ง.ด.53 (.txt)", app.path("53.txt")},
        {"cpa_pack", "สร้างไฟล์ Excel", app.path("pack.xlsx")},
        {"wht_cert", "ดึงรายการ", {}},
        {"wht_cert", "ออก PDF รวม", app.path("all.pdf")},
        {"sales_invoice", "โหลดไฟล์ตัวอย่าง (บิลขาย)", invoices},
        {"sales_invoice", "เลือกไฟล์ Excel เพื่อตรวจสอบ", invoices},
        {"company_setup", "ดาวน์โหลดแม่แบบ Excel", app.path("setup.xlsx")},
    };
    for (const auto &[page, text, answer] : cases) {
        app.open(page);
        // A button that the page deletes during its job reads as null here, where a plain pointer
        // would dangle.
        const QPointer<QAbstractButton> opener = app.button(text);
        ASSERT_TRUE(opener) << text;
        app.click(text);
        if (answer.isEmpty())
            continue;
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog) << text;
        // An answer that is a folder is opened as it stands. For a file, the dialog is taken to
        // its folder and the name is typed in, since a file to be saved does not exist yet.
        const QFileInfo chosen(answer);
        dialog->setDirectory(chosen.isDir() ? answer : chosen.path());
        if (!chosen.isDir())
            dialog->findChild<QLineEdit *>("fileNameEdit")->setText(chosen.fileName());
        // As the system's own dialog does on Windows: the window is activated again once the dialog has gone, while
        // the job that it started runs.
        opener->clearFocus();
        static_cast<QDialog *>(dialog)->accept();
        app.window().activateWindow();
        // The first time nothing has settled, so the keys arrive while the job may still be
        // running; the second time it has ended.
        typeFifty();
        settle();
        typeFifty();
        settle();

        EXPECT_EQ(search->text(), "") << text;
        EXPECT_THAT(app.status(), Not(Holds("ไม่สำเร็จ"))) << text;
        EXPECT_EQ(QApplication::focusWidget(), opener) << text; // The same button, if with another label.
    }
}

TEST(MainWindow, EveryTextFieldsMenuSpeaksThai)
{
    AppDriver app;
    app.logIn();
    app.open("company_setup");
    // Opens the context menu of a field as the keyboard would and returns it with its entries. For
    // a text area the event goes to the viewport, the child through which a scroll area gets its
    // context menu events. The menu is null if none opened.
    const auto menuOf = [&](QWidget *field) {
        QWidget *target =
            qobject_cast<QPlainTextEdit *>(field) ? static_cast<QPlainTextEdit *>(field)->viewport() : field;
        QContextMenuEvent open(QContextMenuEvent::Keyboard, {8, 8}, target->mapToGlobal(QPoint(8, 8)));
        QApplication::sendEvent(target, &open);
        settle();
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QStringList items;
        // An action's text can carry its shortcut after a tab, and only the part before it is
        // compared. Separators have no text and are dropped afterwards.
        for (const QAction *action : menu ? menu->actions() : QList<QAction *>())
            items << action->text().section('\t', 0, 0);
        items.removeAll({});
        return std::pair(menu, items);
    };
    const QStringList thai{"เลิกทำ", "ทำซ้ำ", "ตัด", "คัดลอก", "วาง", "ลบ", "เลือกทั้งหมด"};
    // The first screen has the page's line fields, the second the help dialog with its text area.
    for (int screen = 0; screen < 2; ++screen) {
        QList<QWidget *> fields;
        for (QLineEdit *field : app.shown<QLineEdit>())
            fields << field;
        for (QPlainTextEdit *area : app.shown<QPlainTextEdit>())
            fields << area;
        ASSERT_FALSE(fields.isEmpty());
        for (QWidget *field : fields) {
            const auto [menu, items] = menuOf(field);
            ASSERT_TRUE(menu) << field->accessibleName().toStdString();
            EXPECT_EQ(items, thai) << field->accessibleName().toStdString();
            if (field == fields.last())
                saveScreenshot(*menu, screen == 0 ? "field_menu" : "text_area_menu");
            // Must be closed before the next field is tried, or the popup found there could be
            // this one.
            menu->close();
            settle();
        }
        if (screen == 0)
            app.click("ศูนย์ช่วยเหลือ");
    }
}

TEST(MainWindow, ATicketReachesTheServerWithTheLastError)
{
    AppDriver app;
    app.connectSampleCompany("DATA01", 0);
    app.click("ศูนย์ช่วยเหลือ");
    app.click("ส่งถึงทีมงาน");
    EXPECT_THAT(app.texts(), Holds("กรุณาพิมพ์อาการ"));
    app.screenshot("support");
    QTest::mouseClick(app.window().windowHandle(), Qt::LeftButton, {}, {5, 5});
    settle();

    app.open("sales_invoice");
    // Shown before the dialog is opened, as the ticket has to report the last error along with the
    // page it happened on.
    app.shell().showError("แถว 5 ผิด");
    app.click("ศูนย์ช่วยเหลือ");
    app.shown<QPlainTextEdit>().first()->setPlainText(" ช่วยด้วย ");
    app.click("เลือกไฟล์", app.path("จอ.png"));
    app.click("ส่งถึงทีมงาน");
    EXPECT_THAT(app.status(), Holds("ส่งถึงทีมงานเรียบร้อยแล้ว"));
    // Read back from the server, so these parts have made the whole way and are not just shown in
    // the dialog.
    const QString tickets = app.server.command({"ticket", "list"});
    for (const char *part : {"DATA01", "sales_invoice", "UI_ERR", "[หมวด: นำเข้า/ส่งออกไม่ผ่าน]", "ช่วยด้วย", "[หน้า: บิลขาย]",
                             "[error ล่าสุด: แถว 5 ผิด]", "[แนบภาพ: จอ.png]"})
        EXPECT_THAT(tickets, Holds(part));
}

TEST(MainWindow, LoggingOutWhileAJobRunsLeavesNothingBehind)
{
    AppDriver app;
    app.logIn();
    // Watches the shell without keeping it alive. If the unfinished connect still held on to it
    // after logging out, it would not have expired.
    const std::weak_ptr<PageContext> ended = app.shell().weak_from_this();
    // Deliberately not awaited: logging out has to meet a job that is under way.
    app.shell().connectDataFolder(app.makeCompany());
    app.click("ออกจากระบบ");
    EXPECT_TRUE(app.button("เข้าสู่ระบบ"));
    EXPECT_TRUE(ended.expired());
    EXPECT_TRUE(QDir(app.environment.tempDir).isEmpty());
}
