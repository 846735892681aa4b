// How the window keeps up: its stalls during long work, and its frames while a long list scrolls.
#pragma once

#include "benchmarks/report.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace bench {

/// Gives the seconds that the work takes, and reports the longest time for which the event loop stood still.
inline double secondsWhileResponsive(const std::string &what, const std::function<void()> &work)
{
    qint64 longest = 0;
    QElapsedTimer sinceTick;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
    sinceTick.start();
    ticks.start(1);
    const double seconds = secondsOf(work);
    atMost("longest stall of the window while " + what, static_cast<double>(longest), "ms", 100);
    return seconds;
}

inline void reportScrolling(const std::string &what, QTableView &table)
{
    constexpr int frames = 200;
    const double seconds = secondsOf([&] {
        for (int frame = 1; frame <= frames; ++frame) {
            table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum() / frames * frame);
            table.grab(); // Paints it even where the page has scrolled it out of sight.
        }
    });
    atMost("scroll through " + what + ", one frame", seconds * 1000 / frames, "ms", 16);
}

} // namespace bench
