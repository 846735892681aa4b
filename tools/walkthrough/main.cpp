// walkthrough FOLDER: plays the main job through the real window, server and engine, off screen. It prints each
// outcome, and leaves the screenshots and the workbooks in the folder.
#include "app/exchange/export/export_state.h"
#include "app/foundation/save_file.h"
#include "app/platform/paths.h"
#include "app/sheets/workbook_reader.h"
#include "app/sheets/workbook_writer.h"
#include "tests/app_support/app_driver.h"

#include <cstdio>

namespace {

using namespace kavolin;

// A header and three lines that make two bills, because rows with the same bill_ref belong
// together. The number of bills is repeated in play(), in a button's caption and in the check
// after the commit, so change them together.
const SheetRows salesRows{
    {"bill_ref", "docdat", "cuscod", "loccod", "remark", "stkcod", "qty", "unitpr"},
    {"A-1", "2026-12-21", "C0001", "01", "ส่งของรอบเช้า", "P-0001", "2", "107"},
    {"A-1", "2026-12-21", "C0001", "01", "ส่งของรอบเช้า", "P-0002", "10", "53.50"},
    {"A-2", "2026-12-22", "C0002", "01", "ลูกค้ามารับเอง", "P-0003", "4", "267.50"},
};

// Each step acts on the application and then reports through done(), which throws when the step
// failed. The steps build on one another, so the first failure ends the run.
class Walkthrough {
public:
    explicit Walkthrough(QString folder) : m_folder(std::move(folder)) {}

    void play()
    {
        m_app.start();
        done("start", "the login page is open");
        m_app.logIn();
        done("log-in", "logged in as " + m_app.shell().user().email);
        m_app.click("เลือกโฟลเดอร์ Express", m_app.makeCompany("บริษัทตัวอย่าง"));
        done("connect", m_app.status());

        // Counted before the import, so that the later check looks at the increase and does not
        // depend on what the company already holds.
        const qint64 salesBefore = m_app.shell().companyScan().value().salesDocCount;
        m_app.click("เริ่มนำเข้าบิลขาย");
        m_app.click("เลือกไฟล์ Excel เพื่อตรวจสอบ", writeSalesWorkbook());
        done("check", m_app.status());
        m_app.click("เข้า Express (2 รายการ)");
        done("confirm", "the commit waits for a yes");
        m_app.click("ยืนยันบันทึกเลย");
        const qint64 salesAfter = m_app.shell().companyScan().value().salesDocCount;
        done("commit", QString("the company had %1 sales documents, and now has %2").arg(salesBefore).arg(salesAfter),
             salesAfter == salesBefore + 2);

        const QString exported = joinPath(m_folder, "exported-sales.xlsx");
        m_app.click("(Express → Excel)");
        // The range covers exactly the two dates in salesRows.
        m_app.shell().exports()->setExportFrom({2026, 12, 21});
        m_app.shell().exports()->setExportTo({2026, 12, 22});
        m_app.click("\" เป็นไฟล์ Excel", exported);
        // Compares only the number of rows, header included: four are expected.
        done("export", m_app.status(), rowsOf(exported).size() == salesRows.size());
    }

private:
    QString writeSalesWorkbook() const
    {
        QString path = joinPath(m_folder, "sales.xlsx");
        WorkbookWriter workbook("cannot write the sales workbook");
        SheetWriter &sheet = workbook.addSheet("ImportData");
        // Dates, quantities and prices are all written as text.
        for (const QStringList &row : salesRows)
            sheet.addTextRow(row);
        workbook.save(path);
        return path;
    }

    static SheetRows rowsOf(const QString &path)
    {
        WorkbookReader workbook(readFile(path));
        return workbook.rows(workbook.sheetNames().first());
    }

    // The picture is taken and the line printed before the outcome is judged, so a failed step
    // still leaves both behind. The step number makes the picture names sort in order, as in
    // 1-start.png.
    void done(const QString &step, const QString &outcome, bool asExpected = true)
    {
        const QString picture = joinPath(m_folder, QString("%1-%2.png").arg(++m_steps).arg(step));
        const bool pictured = m_app.window().grab().save(picture);
        std::printf("%d. %s: %s\n", m_steps, qUtf8Printable(step), qUtf8Printable(outcome));
        // The shell's status counts only from the second step on, since the first one comes before
        // the log-in.
        if (!pictured || !asExpected || (m_steps > 1 && m_app.shell().statusIsError()))
            throw std::runtime_error("that step went wrong");
    }

    QString m_folder;
    support::AppDriver m_app;
    int m_steps = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // Qt needs its application object before any window exists, so this comes before the
    // Walkthrough and is kept until main ends.
    const auto application = support::startApplication(argc, argv);
    // Gives an empty string when there is no argument, which leads to the usage text below.
    const QString folder = QApplication::arguments().value(1);
    if (folder.isEmpty() || folder.startsWith('-') || !QDir().mkpath(folder)) {
        std::fputs("usage: walkthrough FOLDER\n", stderr);
        return 2;
    }
    try {
        Walkthrough(QDir(folder).absolutePath()).play();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "The walkthrough stopped: %s\n", error.what());
        return 1;
    }
    std::printf("The screenshots and the workbooks are in %s\n", qUtf8Printable(folder));
}
