#include "ProgramSetup.h"

#include "ApplicationTitle.h"
#include "DisplayPlatform.h"
#include "identity/ProgramIdentity.h"
#include "webpage/WebEngineProcess.h"

#include <QFont>
#include <clocale>
#include <cstdio>

namespace {

// The window was laid out for Windows' fonts; Liberation Sans has Arial's metrics.
constexpr const char* WindowsFonts[] = {"Tahoma", "MS Sans Serif", "Arial"};
constexpr char WindowsFontStandIn[] = "Liberation Sans";

} // namespace

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv, QString* whyNotDocked)
{
    configureWebEngineProcess();
    const DisplayEnvironment display = preferDockingPlatform(argc, argv);
    // The video widgets and the web page share one top-level window; Qt WebEngine, loaded
    // later, needs the shared context made with the application object.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto app = std::make_unique<QApplication>(argc, argv);
    const QString why = whyTheBarCannotDock(QGuiApplication::platformName(), display);
    if (whyNotDocked)
        *whyNotDocked = why;
    else if (!why.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(why));
    // libmpv refuses to start under a locale whose decimal point is not ".".
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QLatin1String(ProgramName));
    QApplication::setApplicationDisplayName(QString::fromLatin1(ApplicationTitle));
    QGuiApplication::setDesktopFileName(QLatin1String(ProgramName));
    for (const char* windowsFont : WindowsFonts)
        QFont::insertSubstitution(QLatin1String(windowsFont), QLatin1String(WindowsFontStandIn));
    return app;
}
