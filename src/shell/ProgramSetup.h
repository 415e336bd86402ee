#pragma once

#include <QApplication>
#include <memory>

namespace quorlin {

// The steps around the application object, in the order they must happen. The program, the Qt
// tests and the benchmarks all start through here, so that each runs under the conditions the
// program runs under.

// Makes the application object. Before it: the web engine's process settings, the platform the
// bar can dock on, and shared GL contexts (the video widgets and the web page share one
// top-level window). After it: the line that says why the bar cannot dock (on stderr, or into
// whyNotDocked for a caller that says it only once it knows it stays), the C numeric locale for
// libmpv, the program's names, and the font substitutions for the layout.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv,
                                              QString* whyNotDocked = nullptr);

} // namespace quorlin
