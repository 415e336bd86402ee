#include "ProgramSetup.h"

#include "ApplicationTitle.h"
#include "CaretBlink.h"
#include "DisplayPlatform.h"
#include "identity/ProgramIdentity.h"
#include "webpage/WebEngineProcess.h"

#include <QFont>
#include <clocale>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace quorlin {

namespace {

// Every video plays in a player core of its own, with some 20 threads; glibc gives each new
// thread an arena while others are busy, up to 8 a core, and keeps them and their fragments for
// good: the memory grew with every video (after 30: 29% over two, with the memory of each core
// given back when it goes). With one arena it stays where two videos left it. The threads
// allocate little once a video plays (ffmpeg's frames come from pools).
constexpr int MallocArenas = 1;

void keepMemoryFlatAcrossVideos()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, MallocArenas);
#endif
}

// The window was laid out for Windows' fonts; Liberation Sans has Arial's metrics.
constexpr const char* WindowsFonts[] = {"Tahoma", "MS Sans Serif", "Arial"};
constexpr char WindowsFontStandIn[] = "Liberation Sans";

} // namespace

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv, QString* whyNotDocked)
{
    keepMemoryFlatAcrossVideos(); // before any thread is started
    configureWebEngineProcess();
    const DisplayEnvironment display = preferDockingPlatform(argc, argv);
    // The video widgets and the web page share one top-level window; Qt WebEngine, loaded
    // later, needs the shared context made with the application object.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto app = std::make_unique<QApplication>(argc, argv);
    stopCaretBlinkWhenIdle(*app);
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

} // namespace quorlin
