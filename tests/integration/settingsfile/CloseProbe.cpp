// A window that closes under a failing condition, for FailedCloseTest: a process of its own,
// so that the condition (a file-size limit, an unprivileged user) never touches the test
// runner. Starts a window whose settings file lives in DIRECTORY, picks other settings, applies
// the conditions named after it, closes the window and prints each message the close showed,
// one a line.
//
//   settings_close_probe DIRECTORY [file-size-limit] [nobody]
#include "Fakes.h"
#include "MainForm.h"
#include "ProgramSetup.h"
#include "http/HttpClient.h"
#include "widgets/OfficeRadioGroup.h"
#include "xml/XmlDocument.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

using namespace quorlin;

namespace {

constexpr uid_t Nobody = 65534;

void limitFileSize()
{
    std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead
    const rlimit limit{40, 40};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

bool dropToNobody()
{
    // Root ignores file permissions; nobody does not.
    return ::geteuid() != 0 || (::setgid(Nobody) == 0 && ::setuid(Nobody) == 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: settings_close_probe DIRECTORY [file-size-limit] [nobody]\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = makeApplication(argc, argv);

    FakeLog log;
    std::vector<QString> shown;
    MainFormServices services = fakeServices(log);
    services.settingsDirectory = QString::fromLocal8Bit(argv[1]) + u'/';
    services.createHttpClient = [](HttpWaitHook duringWait) {
        return createHttpClient(HttpTimeLimits(), std::move(duringWait));
    };
    services.createXmlDocument = [] { return createXmlDocument(); };
    services.showError = [&shown](QWidget*, const QString& message) { shown.push_back(message); };
    TMainForm form(std::move(services));
    form.handleEvent([&form] { form.FormCreate(&form); });
    form.rbgTheme->setItemIndex(7);
    form.rbgPosition->setItemIndex(0);

    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "file-size-limit") == 0)
            limitFileSize();
        else if (std::strcmp(argv[i], "nobody") == 0 && !dropToNobody())
            return 3;
    }
    // Only what the close shows counts (a settings file that is a directory is reported at
    // the start as well).
    shown.clear();
    form.handleEvent([&form] { form.FormClose(&form); });
    for (const QString& message : shown)
        std::printf("%s\n", message.toLocal8Bit().constData());
    return 0;
}
