// A workbook of 100,000 rows through the real window, server and engine: refused, then checked and committed.
#include "app/foundation/catalogue.h"
#include "app/sheets/workbook_writer.h"
#include "benchmarks/responsiveness.h"
#include "tests/app_support/app_driver.h"

#include <sys/resource.h>

namespace {

// This count also appears in the label of the import button clicked in `main`, so the two change
// together.
constexpr int bills = 50'000;

/// Two lines a bill, in the template's 15 columns.
QString writeSales(const QString &path, const QString &date)
{
    kavolin::WorkbookWriter workbook("cannot write the workbook");
    kavolin::SheetWriter &sheet = workbook.addSheet("ImportData");
    sheet.addTextRow(kavolin::moduleByKey("sales_invoice")->templateColumns);
    // Rows 0 and 1 both give BILL-0, and rows 99,998 and 99,999 give BILL-49999, so the two lines
    // of a bill stand next to each other.
    for (int row = 0; row < 2 * bills; ++row) {
        const QString bill = QString::number(row / 2);
        sheet.addRow({"BILL-" + bill, "", date, "C0001", "", "", "01", 30, 0, "คำสั่งซื้อออนไลน์ " + bill,
                      row % 2 ? "P-0001" : "P-0002", "สินค้าตามคำสั่งซื้อ", 1 + row % 9, 107.5, 0});
    }
    workbook.save(path);
    return path;
}

// Finds the list by its length of exactly one row for each bill, which holds for the issues and
// for the committed documents. Otherwise it throws with the app's status, which may tell what went
// wrong.
QTableView &longList(const support::AppDriver &app)
{
    for (QTableView *table : app.shown<QTableView>()) {
        if (table->model()->rowCount() == bills)
            return *table;
    }
    throw std::runtime_error("no list of every bill: " + app.status().toStdString());
}

double peakMegabytes()
{
    rusage usage{};
    // Counts this process alone, without any child process.
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

} // namespace

int main(int argc, char **argv)
{
    const auto application = support::startApplication(argc, argv);
    support::AppDriver app;
    app.connectSampleCompany();
    app.open("sales_invoice");
    const auto check = [&](const char *what, const QString &file) {
        return bench::secondsWhileResponsive(what, [&] { app.click("เลือกไฟล์ Excel เพื่อตรวจสอบ", file); });
    };

    // 30 February is no date, so every bill is refused, with one issue for each bill and not for
    // each row.
    check("refusing 100,000 rows", writeSales(app.path("bad.xlsx"), "2026-02-30"));
    bench::reportScrolling("50,000 issues", longList(app));
    app.open("sales_invoice");

    // The workbook is written while the arguments are evaluated, before `check` starts its clock,
    // so its writing is not in the figure.
    bench::note("check 100,000 rows", check("checking them", writeSales(app.path("good.xlsx"), "2026-12-16")), "s");
    // The label carries the number of bills, so this button is there only if all 50,000 have
    // passed the check.
    app.click("เข้า Express (50000 รายการ)");
    bench::note("commit their 50,000 bills",
                bench::secondsWhileResponsive("committing them", [&] { app.click("ยืนยันบันทึกเลย"); }), "s");
    bench::reportScrolling("50,000 committed documents", longList(app));
    // Read last, so that the peak covers the refusal, the check and the commit, and also the
    // writing of both workbooks in this process.
    bench::atMost("peak memory of the app", peakMegabytes(), "MB", 1024);
}
