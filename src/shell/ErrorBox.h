#pragma once

#include <QString>
#include <functional>

class QWidget;

// The application's title; it captions every error box.
inline constexpr char ApplicationTitle[] = "Quorlin Player";

// The error's text with a full stop added when its last character sorts after the full stop.
QString errorBoxText(const QString& message);

// The modal error box: error icon, caption "Quorlin Player", one OK button.
void showErrorBox(QWidget* parent, const QString& message);

// Runs one event handler; an error that escapes it is reported through report (with the text
// of the error) and goes no further, so no exception crosses the Qt event loop.
void runHandler(const std::function<void()>& handler,
                const std::function<void(const QString&)>& report);
