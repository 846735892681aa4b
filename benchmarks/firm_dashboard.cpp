// The firm's dashboard with a hundred companies, each with two years of checklists.
#include "app/foundation/text_formats.h"
#include "app/tax/firm/company_table.h"
#include "app/tax/firm/firm_dashboard_page.h"
#include "benchmarks/report.h"
#include "tests/app_support/app_driver.h"

#include <QScrollBar>

using namespace kavolin;

int main(int argc, char **argv)
{
    const auto application = support::startApplication(argc, argv);
    support::AppDriver app;
    // The clock is set to December 2026, the last of the 24 months that get a checklist below.
    app.now = QDate(2026, 12, 26).startOfDay();
    AppSettings settings;
    for (int number = 0; number < 100; ++number) {
        const QString folder = app.makeCompany("DATA" + QString::number(number), 40);
        settings.rememberCompany(folder);
        // Month 0 becomes January 2025 and month 23 December 2026, since 23 / 12 adds one year and
        // 23 % 12 + 1 is 12.
        for (int month = 0; month < 24; ++month)
            settings.firmChecklists[folderKey(folder) + '|' + formatPeriod(2025 + month / 12, month % 12 + 1)] = {true};
    }
    // `settings` is local to this function; the app gets it through the support folder, so it is
    // saved before the log-in.
    saveSettings(settings, app.environment.supportDir);
    app.logIn();

    // An action may only schedule its layout and painting, so the pending events are processed
    // within the timed part.
    const auto millisecondsToPaint = [&](const std::function<void()> &action) {
        return 1000 * bench::secondsOf([&] {
                   action();
                   QCoreApplication::processEvents();
               });
    };
    bench::atMost("open the page", millisecondsToPaint([&] { app.shell().openModule("firm_dashboard"); }), "ms", 100);
    FirmDashboardPageState &page = app.shown<FirmDashboardPage>().first()->state();
    bench::note("scan 100 small companies", bench::secondsOf([&] { app.click("สแกนสถานะทุกบริษัท"); }), "s");
    const SavedCompany first = settings.savedCompanies.first();
    bench::atMost("tick and save", millisecondsToPaint([&] { page.setTick(first, &FirmChecklist::doneClose, true); }),
                  "ms", 100);
    bench::atMost("one letter of a search", millisecondsToPaint([&] { page.setSearchText("d"); }), "ms", 100);

    constexpr int frames = 100;
    // The window is resized and left to settle first, so that the scrolling does not pay for the
    // new layout.
    app.window().resize(1280, 1100);
    support::settle();
    CompanyTable *table = app.shown<CompanyTable>().first();
    const double scrolling = bench::secondsOf([&] {
        for (int frame = 1; frame <= frames; ++frame) {
            // The division is of integers and comes first: a maximum of 3,250 gives steps of 32
            // and a last position of 3,200.
            table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum() / frames * frame);
            // `repaint` paints at once, where `update` could merge several frames into one.
            table->viewport()->repaint();
        }
    });
    bench::atMost("scroll through the table, one frame", scrolling * 1000 / frames, "ms", 16);
    // An error in the status line fails the run; a missed target does not.
    return app.shell().statusIsError() ? 1 : 0;
}
