#include "ErrorBox.h"
#include "MainForm.h"
#include "MainFormServices.h"
#include "PerfTrace.h"
#include "singleinstance/SingleInstance.h"
#include "webpage/WebPage.h"

#include <QApplication>
#include <QFont>
#include <clocale>

int main(int argc, char* argv[])
{
    configureWebEngineProcess();
    // The video widgets and the web page share one top-level window.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // libmpv reads numbers with the C locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("quorlin-player"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(ApplicationTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("quorlin-player"));
    // The window was laid out for Windows' fonts; Liberation Sans has Arial's metrics.
    for (const char* windowsFont : {"Tahoma", "MS Sans Serif", "Arial"})
        QFont::insertSubstitution(QLatin1String(windowsFont), QStringLiteral("Liberation Sans"));

    // A second copy hands over to the first and ends before it reads settings or shows a window.
    auto singleInstance = createSingleInstance(QCoreApplication::applicationFilePath());
    if (!singleInstance->claim(QCoreApplication::arguments()))
        return 0;

    TMainForm mainForm(realServices());
    singleInstance->setWindow(&mainForm);
    mainForm.handleEvent([&mainForm] { mainForm.FormCreate(&mainForm); });
    PerfTrace::watchFirstPaint(&mainForm);
    mainForm.show();
    return QApplication::exec();
}
