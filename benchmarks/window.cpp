// From the start of the process to the login page, and from a click in the menu to the page.
//
//   bench_window [PAGE...]     every page, or only those keys (to profile one)
#include "app/shell/window/menu.h"
#include "benchmarks/report.h"
#include "host/common/engine_library.h"
#include "host/common/view_controller.h"
#include "tests/app_support/app_driver.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int rounds = 5;
constexpr const char *firstFrameOption = "--first-frame";

/// What morvane_desktop does, until the first frame has been drawn.
int drawFirstFrame()
{
    const host::AppProject project(host::dataFolder);
    const KavolinViewEngine *library = host::loadEngineLibrary(project);
    const auto controller = host::ViewController::create(library, host::mainWindowSize, project);
    if (controller) {
        library->showWindow(controller->view(), host::mainWindowTitle);
        library->setNextFrameCallback(controller->engine(), [](void *) { std::_Exit(EXIT_SUCCESS); }, nullptr);
        library->forceRedraw(controller->handle());
        library->runUntilClosed(controller->handle());
    }
    return EXIT_FAILURE;
}

double medianMs(const std::function<double()> &seconds)
{
    std::array<double, rounds> times;
    std::ranges::generate(times, seconds);
    std::ranges::sort(times);
    return times[rounds / 2] * 1000;
}

double secondsToLoginPage()
{
    return bench::secondsOf([] {
        QProcess program;
        program.start(QCoreApplication::applicationFilePath(), {firstFrameOption});
        if (!program.waitForFinished() || program.exitCode() != 0)
            throw std::runtime_error("the application did not start");
    });
}

/// Counts the window's paints.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget &window) { window.installEventFilter(this); }
    int paints = 0;

    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

/// Out of line, so that a profiler can count it alone: valgrind --tool=callgrind --toggle-collect='*switchPage*'
/// The posted events lay the page out and paint what changed, as the event loop does after a click.
[[gnu::noinline]] void switchPage(support::AppDriver &app, const QString &key)
{
    app.shell().openModule(key);
    QCoreApplication::sendPostedEvents();
}

double secondsToPage(support::AppDriver &app, const QString &key)
{
    app.open(key == "company" ? "rd_prep" : "company");
    const PaintWatch watch(app.window());
    const double seconds = bench::secondsOf([&] { switchPage(app, key); });
    if (watch.paints == 0)
        throw std::runtime_error("the switch to " + key.toStdString() + " painted nothing");
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::string_view(argv[1]) == firstFrameOption)
        return drawFirstFrame();

    const auto application = support::startApplication(argc, argv);
    QStringList keys = QCoreApplication::arguments().mid(1);
    if (keys.isEmpty()) {
        bench::atMost("from the start of the process to the login page", medianMs(secondsToLoginPage), "ms", 500);
        keys << kavolin::companyMenuItem().key;
        for (const kavolin::MenuGroup &group : kavolin::menuGroups()) {
            for (const kavolin::MenuItem &item : group.items)
                keys << item.key;
        }
    }

    support::AppDriver app;
    app.connectSampleCompany();
    QList<std::pair<double, QString>> pages;
    for (const QString &key : keys)
        pages.append({medianMs([&] { return secondsToPage(app, key); }), key});
    std::ranges::sort(pages);
    bench::note("a page switch, built and painted: the median page", pages[pages.size() / 2].first, "ms");
    bench::atMost("the slowest page, " + pages.last().second.toStdString(), pages.last().first, "ms", 50);
}
