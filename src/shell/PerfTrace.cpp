/*
 * Appends the monotonic time of a window's first paint event to a file, through an event filter
 * that watchFirstPaint() installs only when the environment names a path.
 */
#include "PerfTrace.h"

#include <QEvent>
#include <QFile>
#include <QWidget>
#include <ctime>
#include <utility>

namespace quorlin {

namespace {

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds are widened before the multiplication; 2 s and 5 ns give 2000000005.
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace

void PerfTrace::watchFirstPaint(QWidget* window)
{
    const QString path = qEnvironmentVariable("QUORLIN_PERF_TRACE");
    if (!path.isEmpty())
        new PerfTrace(path, window); // owned by the window
}

PerfTrace::PerfTrace(QString path, QWidget* window) : QObject(window), path_(std::move(path))
{
    window->installEventFilter(this);
}

bool PerfTrace::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        // Taken before anything else so the file write does not count.
        const long long now = monotonicNanoseconds();
        // One paint is enough: with the filter gone, later paints add no lines.
        watched->removeEventFilter(this);
        QFile trace(path_);
        if (trace.open(QIODevice::Append | QIODevice::Text))
            trace.write(QByteArray("first-paint ") + QByteArray::number(now) + '\n');
    }
    // False lets the window still receive the paint.
    return false;
}

} // namespace quorlin
