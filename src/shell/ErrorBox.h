#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace quorlin {

// The error's text with a full stop added when its last character sorts after the full stop.
QString errorBoxText(const QString& message);

// The modal error box: error icon, the application's title as caption, one OK button.
void showErrorBox(QWidget* parent, const QString& message);

// Runs one event handler; an error that escapes it is reported through report (with the text
// of the error) and goes no further, so no exception crosses the Qt event loop.
void runHandler(const std::function<void()>& handler,
                const std::function<void(const QString&)>& report);

} // namespace quorlin
