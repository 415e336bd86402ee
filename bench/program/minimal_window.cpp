// The floor of "start to first painted window": one empty Qt Widgets window, set up and traced
// the same way as the program (QUORLIN_PERF_TRACE).
#include "PerfTrace.h"
#include "ProgramSetup.h"

#include <QWidget>

using namespace quorlin;

int main(int argc, char* argv[])
{
    const auto app = makeApplication(argc, argv);
    QWidget window;
    window.resize(270, 600);
    PerfTrace::watchFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
