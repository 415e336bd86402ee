// Another program's bar at the left edge: a window docked by the same component, in a process
// (and executable) of its own, as a second side bar is. Prints "DOCKED" once shown.
#include "appbar/AppBar.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

using namespace quorlin;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Other bar"));
    window.resize(276, 598);
    const auto bar = createAppBar(&window);
    window.show();
    std::puts("DOCKED");
    std::fflush(stdout);
    // Never outlive a test that forgot us.
    QTimer::singleShot(60000, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
