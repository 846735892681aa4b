// The certificate page with a long list: fetching it, scrolling it, and printing a thousand of its rows.
#include "app/platform/paths.h"
#include "app/tax/certificate/wht_certificate_page.h"
#include "benchmarks/responsiveness.h"
#include "engine/books/company.h"
#include "tests/app_support/app_driver.h"
#include "tests/engine_support/test_company.h"

namespace {

constexpr int listedRows = 20'000;
constexpr int printedRows = 1'000;

void addRecords(books::Company &company)
{
    xbase::Table &table = company.table("ISTAX");
    for (int index = 0; index < listedRows; ++index) {
        // Counting from 100,000 keeps the number at six digits, up to 119,999, so that TAXID has
        // 13 digits for every row.
        const std::string number = std::to_string(100'000 + index);
        table.append(table.blank()
                         .setText("TAXNUM", "W" + number)
                         .setText("TAXDAT", "20260305")
                         .setText("TAXTYP", index % 2 ? "S03" : "S53")
                         .setText("NAME", books::thai("ผู้รับเหมาก่อสร้างรายที่ " + number))
                         .setText("ADDR", books::thai(number + " ถนนพระรามที่ 4 แขวงสีลม เขตบางรัก กรุงเทพฯ"))
                         .setText("TAXID", "1234567" + number)
                         .setNumber("AMOUNT", 1000 + index)
                         .setNumber("TAXRAT", 3)
                         .setNumber("TAXAMT", (1000 + index) * 0.03));
    }
}

} // namespace

int main(int argc, char **argv)
{
    const auto application = support::startApplication(argc, argv);
    const support::TestCompany company(0);
    // The records are written before the app connects to the folder, so the fetch below finds them
    // in place.
    company.edit(addRecords);
    support::AppDriver app;
    app.connect(kavolin::fromFsPath(company.folder()));
    app.open("wht_cert");
    // The button reads "all periods". The records are all dated 5 March 2026, so a fetch limited
    // to another month would not list them.
    app.click("ทุกงวด");
    kavolin::WhtCertificatePageState &page = app.shown<kavolin::WhtCertificatePage>().first()->state();

    bench::note("fetch 20,000 records", bench::secondsWhileResponsive("fetching", [&] { app.click("ดึงรายการ"); }), "s");

    bench::reportScrolling("20,000 rows", *app.shown<QTableView>().first());
    bench::atMost("untick one of 20,000 rows", bench::secondsOf([&] { page.toggle(0); }) * 1000, "ms", 100);

    // Clearing first makes the toggles below tick exactly rows 0 to 999, whatever the timed toggle
    // of row 0 has left.
    page.clearSelection();
    for (int row = 0; row < printedRows; ++row)
        page.toggle(row);
    // Stalls are measured by a timer of the event loop, so the click has to keep that loop turning
    // until the PDF is done.
    const double printing =
        bench::secondsWhileResponsive("printing", [&] { app.click("ออก PDF รวม", app.path("all.pdf")); });
    bench::atMost("1,000 certificates in one PDF", printing, "s", 10);
    // The exit code tells whether the work was done, with all 20,000 rows listed and a PDF result
    // present. A missed target is only printed.
    return page.rows().size() == listedRows && page.lastPdfResult() ? 0 : 1;
}
