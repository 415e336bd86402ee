#pragma once

#include <QProcessEnvironment>

namespace quorlin {

// The environment a program this one starts for the user (the browser) gets: the user's, as this
// process was started with. Variables this process set or changed for itself (the display
// platform it asked Qt for, the web engine's switches) go back to the values they had at start,
// or away when they had none; those it removed (such as a start-up notification id the toolkit
// used up) stay removed.
QProcessEnvironment environmentForPrograms(const QProcessEnvironment& atStart,
                                           const QProcessEnvironment& now);

// The environment this process was started with, as the kernel keeps it (/proc/self/environ).
QProcessEnvironment environmentAtStart();

} // namespace quorlin
