#include "webpage/WebEngineProcess.h"

#include <QByteArray>
#include <unistd.h>
#include <vector>

namespace quorlin {

namespace {

// The machine may have no outside network, and the page is a single local site: nothing of
// Chromium's own fetching (updates, safe-browsing lists, first-run pages) is wanted.
const char* const QuietFlags[] = {"--disable-background-networking", "--disable-component-update",
                                  "--no-first-run", "--disable-sync"};

// One small page: one renderer process at most, and no GPU process work (the page is drawn in
// software, see the engine's module), which would only hold a second copy of every picture.
const char* const OnePageFlags[] = {"--renderer-process-limit=1", "--disable-gpu"};

// Without a sandbox the zygotes (two processes kept only to fork sandboxed renderers from)
// have nothing to do; Chromium allows doing without them only then.
const char* const UnsandboxedFlags[] = {"--no-zygote"};

void addFlags(QByteArray& flags, const std::vector<const char*>& wanted)
{
    for (const char* flag : wanted) {
        if (!flags.contains(flag))
            flags += (flags.isEmpty() ? "" : " ") + QByteArray(flag);
    }
}

} // namespace

void configureWebEngineProcess()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    addFlags(flags, {std::begin(QuietFlags), std::end(QuietFlags)});
    addFlags(flags, {std::begin(OnePageFlags), std::end(OnePageFlags)});
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        addFlags(flags, {std::begin(UnsandboxedFlags), std::end(UnsandboxedFlags)});
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

} // namespace quorlin
