/*
 * Sets up the QApplication for tests and decides when the app is at rest. waitUntil() pumps events
 * until a condition holds or four minutes have passed. settle() builds on it: a filter on the
 * application notes events that lead to more work, isWorking() looks for jobs, processes and
 * requests, and only several quiet rounds in a row end the wait.
 */
#include "tests/app_support/event_loop.h"

#include "app/foundation/http.h"
#include "app/shell/application.h"

#include <QDeadlineTimer>
#include <QNetworkReply>
#include <QProcess>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>

/// Qt does not free a request that ends just before the program does: its HTTP thread is stopped first.
extern "C" const char *__lsan_default_suppressions()
{
    // LeakSanitizer finds this function by name. The pattern hides every leak with that library in
    // its allocation stack, not just the one meant.
    return "leak:libQt6Network.so";
}

namespace support {

namespace {

/// Notices the events with which one step of an operation starts the next.
class ActivityWatcher : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Timer events are left out, so the 2 ms timer of waitUntil() does not count as activity;
        // nor is work noticed that only waits for a timer.
        seen |= event->type() == QEvent::FutureCallOut || event->type() == QEvent::MetaCall ||
                event->type() == QEvent::LayoutRequest || event->type() == QEvent::DeferredDelete;
        return false;
    }

    // Starts true, so the first check always counts as busy and at least three rounds of events
    // run.
    bool seen = true;
};

/// Leaves out what Qt says only because there is no desktop.
void printMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (!message.startsWith("This plugin does not support") && !message.contains("XDG_RUNTIME_DIR"))
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

bool isWorking()
{
    // Only processes below qApp count, so a test server held elsewhere does not block the wait.
    // Replies are asked whether they run, as finished ones can linger until they are deleted.
    return QThreadPool::globalInstance()->activeThreadCount() > 0 || qApp->findChild<QProcess *>() ||
           std::ranges::any_of(kavolin::network().findChildren<QNetworkReply *>(), &QNetworkReply::isRunning);
}

} // namespace

std::unique_ptr<QApplication> startApplication(int &argc, char **argv)
{
    // QApplication reads this when it is constructed, so it must be set before.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(printMessage);
    // QApplication keeps a reference to argc, hence the reference parameter; the caller's variable
    // must outlive it.
    auto application = std::make_unique<QApplication>(argc, argv);
    kavolin::prepareApplication(QApplication::applicationDirPath() + "/data/assets");
    return application;
}

void waitUntil(const std::function<bool()> &condition, const QString &what)
{
    const QDeadlineTimer deadline(std::chrono::minutes(4));
    QTimer wake;
    // Without this, WaitForMoreEvents could sleep on after a thread has ended without an event,
    // and the deadline would not be checked.
    wake.start(2);
    while (!condition()) {
        if (deadline.hasExpired())
            throw std::runtime_error("gave up waiting for " + what.toStdString());
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // processEvents() alone does not carry out deleteLater() when no event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void settle()
{
    ActivityWatcher activity;
    qApp->installEventFilter(&activity);
    int quietRounds = 0;
    waitUntil(
        [&] {
            // Reads and clears the flag in one go. Any activity sets the count back to 0, so busy,
            // quiet, quiet, quiet gives 0, 1, 2, 3 and ends.
            quietRounds = std::exchange(activity.seen, false) || isWorking() ? 0 : quietRounds + 1;
            return quietRounds > 2;
        },
        "the app to come to rest");
}

} // namespace support
