// A tiny program that guards itself with SingleInstance, for the tests beside it. The first copy
// prints "FIRST", starts minimized and prints "RAISED minimized=<0|1> <arguments>" whenever a
// later copy raises it; a later copy prints "SECOND" and ends.
#include "ProgramSetup.h"
#include "singleinstance/SingleInstance.h"

#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    const auto app = makeApplication(argc, argv);
    auto instance = createSingleInstance(QCoreApplication::applicationFilePath());
    if (!instance->claim(QCoreApplication::arguments().mid(1))) {
        std::puts("SECOND");
        return 0;
    }
    QWidget window;
    window.showMinimized();
    instance->setWindow(&window);
    instance->setOnHandOver([&window](const QStringList& arguments) {
        std::printf("RAISED minimized=%d %s\n", window.isMinimized() ? 1 : 0,
                    qPrintable(arguments.join(QLatin1Char(' '))));
        std::fflush(stdout);
    });
    std::puts("FIRST");
    std::fflush(stdout);
    // Never outlive a test that forgot us.
    QTimer::singleShot(30000, app.get(), &QCoreApplication::quit);
    return QApplication::exec();
}
