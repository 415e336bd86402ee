// A tiny program that guards itself with SingleInstance, for the tests beside it. The first copy
// prints "FIRST", starts minimized and prints "RAISED minimized=<0|1> <arguments>" whenever a
// later copy raises it; a later copy prints "SECOND" and ends.
// With "--hold-lock PATH" it plays another user instead: takes the lock file at PATH, prints
// "HELD" and keeps it until it is ended.
#include "ProgramSetup.h"
#include "singleinstance/SingleInstance.h"

#include <QLockFile>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

using namespace quorlin;

namespace {

int holdLock(const char* path)
{
    QLockFile lock(QString::fromLocal8Bit(path));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return 1;
    std::puts("HELD");
    std::fflush(stdout);
    QThread::sleep(30);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--hold-lock") == 0)
        return holdLock(argv[2]);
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
