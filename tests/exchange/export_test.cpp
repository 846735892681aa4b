// The export, from the panel through the real engine to the workbook.
#include "app/exchange/export/export_state.h"
#include "app/foundation/save_file.h"
#include "app/sheets/excel_rows.h"
#include "app/sheets/workbook_reader.h"
#include "tests/app_support/app_driver.h"
#include "tests/app_support/qt_matchers.h"

#include <QCalendarWidget>
#include <QFile>

namespace kavolin {
namespace {

class Export : public testing::Test {
protected:
    // The days that the panel offers follow from this one: the first of its month and the day
    // itself. The panel shows them in the Buddhist year, 2026 + 543 = 2569.
    void SetUp() override { app.now = QDateTime({2026, 12, 20}, {9, 0}); }

    void openExportOf(const QString &moduleKey)
    {
        app.open(moduleKey);
        app.click("(Express → Excel)");
    }

    // Nothing is taken until `answer` is clicked, so passing the cancel button leaves the earlier
    // day in place.
    void pickDay(const QString &button, QDate day, const QString &answer = "ตกลง")
    {
        app.click(button);
        app.shown<QCalendarWidget>().first()->setSelectedDate(day);
        app.click(answer);
    }

    // Answers the save dialog with m_file, so a later call replaces the workbook of an earlier
    // one. The status check is an EXPECT because ASSERT cannot be used in a function that returns
    // a value.
    SheetRows exported()
    {
        app.click("\" เป็นไฟล์ Excel", m_file);
        EXPECT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
        return ExcelRows::readSheetRows(m_file);
    }

    support::AppDriver app;
    const QString m_file = app.path("ส่งออก.xlsx");
    const QString m_folder = app.connectSampleCompany();
    const std::shared_ptr<ExportState> m_state = app.shell().exports();
};

TEST_F(Export, EveryModuleBeginsWithItsTemplatesColumns)
{
    openExportOf("sales_invoice");
    // Picked once, outside the loop: the day must outlast each change of module, as the VAT book's
    // range below confirms.
    pickDay("จากวันที่", {2026, 1, 1});
    for (const ExpressModule &module : expressModules()) {
        SCOPED_TRACE(module.key.toStdString());
        openExportOf(module.key);
        const SheetRows rows = exported();
        // The VAT book has three sheets and a title above its tables, so the checks on heading row
        // and row count cannot apply to it.
        if (module.key == "vat_book") {
            EXPECT_THAT(app.status(), Holds("3 ชีตสำเร็จ"));
            EXPECT_THAT(rows.value(1).join('|'), Holds("บริษัท: DATA01|ช่วงวันที่: 2026-01-01 ถึง 2026-12-20"));
            continue;
        }
        ASSERT_GT(rows.size(), 1);
        EXPECT_THAT(app.status(), Holds(QString("สำเร็จ %1 แถว").arg(rows.size() - 1)));
        EXPECT_EQ(WorkbookReader(readFile(m_file)).sheetNames(), QStringList{module.key});
        // Elsewhere the template's columns must come first and in order, with others allowed after
        // them; here they need only be present.
        if (module.key == "wht_tax")
            EXPECT_THAT(rows.first(), testing::IsSupersetOf(module.templateColumns));
        else
            EXPECT_EQ(rows.first().mid(0, module.templateColumns.size()), module.templateColumns);
    }
    EXPECT_EQ(app.dialogs->asked.last().fileName, "ส่งออก_ปรับปรุงสต๊อก_Express.xlsx");
}

TEST_F(Export, TakesTheChosenBookAndDays)
{
    openExportOf("sales_invoice");
    // This month to today, so that an export of today's work leaves none of it out.
    EXPECT_THAT(app.texts(), testing::AllOf(Holds("จากวันที่: 01/12/2569"), Holds("ถึงวันที่: 20/12/2569")));
    app.screenshot("export");
    app.click("ถึงวันที่");
    app.screenshot("export_date");
    app.click("ยกเลิก");

    pickDay("จากวันที่", {2026, 6, 1});
    pickDay("ถึงวันที่", {2026, 6, 30});
    // Cancelled, so the end stays at 30 June; the purchase panel below still shows 30/06/2569.
    pickDay("ถึงวันที่", {2026, 12, 31}, "ยกเลิก");
    app.choose("HS - ");
    const SheetRows bills = exported().mid(1);
    EXPECT_FALSE(bills.isEmpty());
    for (const QStringList &row : bills)
        EXPECT_TRUE(row[1].startsWith("HS") && row[2].startsWith("202606")) << row.join('|').toStdString();

    openExportOf("purchase_bill");
    // The days carry over to the next module, but the book does not: it is back to all books.
    EXPECT_THAT(app.texts(), testing::AllOf(Holds("ทุกเล่ม"), Holds("ถึงวันที่: 30/06/2569")));
    EXPECT_GT(exported().size(), 1);

    openExportOf("master_customer");
    EXPECT_FALSE(app.shows("จากวันที่"));
    app.screenshot("export_master");
}

TEST_F(Export, ForgetsABookThatTheNextCompanyLacks)
{
    const QString other = app.makeCompany("DATA02", 0);
    QByteArray books = readFile(other + "/ISRUN.DBF");
    // Both names have two bytes, so the table keeps its length and its fixed record layout stays
    // readable.
    saveFile(other + "/ISRUN.DBF", books.replace("HS", "CS"));

    openExportOf("sales_invoice");
    app.choose("HS - ");
    // Connecting to a company that has the book keeps the choice; only the one without it clears
    // it.
    app.connect(m_folder);
    EXPECT_EQ(m_state->exportBook(), "HS");
    app.connect(other);
    EXPECT_EQ(m_state->exportBook(), "");
}

TEST_F(Export, ReportsAFailureAndWritesNothing)
{
    openExportOf("receipt");
    app.click("\" เป็นไฟล์ Excel", app.path("missing/out.xlsx"));
    EXPECT_THAT(app.status(), Holds("ส่งออก \"ใบเสร็จรับเงิน\" ไม่สำเร็จ: "));

    // Now the engine's own read fails, and its raw reply code must not reach the status line.
    ASSERT_TRUE(QFile::remove(m_folder + "/ARTRN.DBF"));
    app.click("\" เป็นไฟล์ Excel", m_file);
    EXPECT_THAT(app.status(), Holds("ไม่สำเร็จ: ส่งออกข้อมูลไม่สำเร็จ: "));
    EXPECT_THAT(app.status(), testing::AllOf(testing::Not(Holds("ERR")), testing::Not(Holds("Exception"))));
    EXPECT_TRUE(app.shell().statusIsError());
    EXPECT_FALSE(app.shell().busy());
    EXPECT_FALSE(QFile::exists(m_file));
}

} // namespace
} // namespace kavolin
