// The program's module loader on its own: looks for the module as the program does from where
// this executable lies, and reports on stderr what the program would warn about.
#include "WebEngineModule.h"

#include <QCoreApplication>
#include <cstdio>

using namespace quorlin;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QString error;
    const auto page = loadWebEnginePage(error);
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return page ? 0 : 1;
}
