#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

namespace quorlin {

// Runs the event loop until done() holds or the time is up; whether it holds.
inline bool runEventsUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Runs the event loop for a while.
inline void settle(int milliseconds)
{
    runEventsUntil([] { return false; }, milliseconds);
}

} // namespace quorlin
