#include "CommandLine.h"
#include "MainForm.h"
#include "MainFormServices.h"
#include "ProgramSetup.h"
#include "singleinstance/SingleInstance.h"

#include <cstdio>

using namespace quorlin;

int main(int argc, char* argv[])
{
    // --help, --version and a missing display are answered before any display, settings or
    // single-copy lock is touched.
    if (const auto status = answerBeforeStart(argc, argv))
        return *status;
    QString whyNotDocked;
    const auto app = makeApplication(argc, argv, &whyNotDocked);

    // A second copy hands over to the first and ends, silently, before it reads settings or
    // shows a window.
    auto singleInstance = createSingleInstance(QCoreApplication::applicationFilePath());
    if (!singleInstance->claim(QCoreApplication::arguments()))
        return 0;
    if (!whyNotDocked.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(whyNotDocked));

    TMainForm mainForm(realServices());
    singleInstance->setWindow(&mainForm);
    mainForm.start();
    return QApplication::exec();
}
