/*
 * Helpers for media tests: waiting for a condition while Qt events keep running, finding the test
 * files, and giving mpv null video and audio outputs.
 */
#include "MediaTestSupport.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdlib>

namespace quorlin {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    // The condition is tested before the clock, so even a zero deadline allows one try.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

QString testMediaDir()
{
    const char* dir = std::getenv("QUORLIN_TEST_MEDIA");
    return QString::fromLocal8Bit(dir ? dir : QUORLIN_TEST_MEDIA_DIR) + QLatin1Char('/');
}

void useHeadlessMpv()
{
    qputenv("QUORLIN_MPV_VO", "null");
    qputenv("QUORLIN_MPV_AO", "null");
}

} // namespace quorlin
