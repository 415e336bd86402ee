#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <functional>

namespace quorlin {

// Calls check from the event loop every few milliseconds until it returns true: something for a
// wait that runs the event loop to find while it waits.
inline void whenever(const std::function<bool()>& check)
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, check] {
        if (check())
            timer->deleteLater();
    });
    timer->start(5);
}

} // namespace quorlin
