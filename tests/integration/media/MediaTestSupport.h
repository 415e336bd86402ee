#pragma once

#include <QString>
#include <chrono>
#include <functional>

namespace quorlin {

// Runs the Qt event loop until the condition holds or the deadline passes; answers the
// condition's last value. A bounded wait for the player, not a timing check.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = std::chrono::seconds(15));

// The folder make-test-media.sh filled (the build's test-media, or QUORLIN_TEST_MEDIA), with a
// trailing slash.
QString testMediaDir();

// mpv without picture or sound, for tests that need no display.
void useHeadlessMpv();

} // namespace quorlin
