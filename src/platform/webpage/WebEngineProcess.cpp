#include "webpage/WebPage.h"

#include <QCoreApplication>
#include <QStringList>
#include <unistd.h>

namespace {

// The machine may have no outside network, and the page is a single local site: nothing of
// Chromium's own fetching (updates, safe-browsing lists, first-run pages) is wanted.
const char* const QuietFlags[] = {"--disable-background-networking", "--disable-component-update",
                                  "--no-first-run", "--disable-sync"};

} // namespace

void configureWebEngineProcess()
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const char* flag : QuietFlags) {
        if (!flags.contains(flag))
            flags += (flags.isEmpty() ? "" : " ") + QByteArray(flag);
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
