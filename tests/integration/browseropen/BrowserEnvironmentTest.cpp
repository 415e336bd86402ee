// The "Browser" link's address handed to the real xdg-open, which finds the user's browser
// through $BROWSER: a script that records what it got. The program has changed its own
// environment by then (a display platform, web engine switches); the browser must not inherit
// that.
#include "shellopen/ShellOpen.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

QStringList recordedLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(u'\n');
}

TEST(BrowserEnvironment, TheBrowserGetsTheUsersEnvironmentNotTheProgramsOwnSettings)
{
    const QString record = qEnvironmentVariable("BROWSER_RECORD");
    ASSERT_FALSE(record.isEmpty());
    QFile::remove(record);
    // What the program does to its own environment at start, and one variable taken away.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-zygote --disable-gpu");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qunsetenv("QUORLIN_USED_UP");

    ASSERT_TRUE(openInBrowser(QStringLiteral("http://videos.test/watch?v=a")));
    const QDeadlineTimer deadline(20000);
    while (!QFile::exists(record) && !deadline.hasExpired())
        QThread::msleep(50);
    const QStringList lines = recordedLines(record);
    ASSERT_FALSE(lines.isEmpty()) << "the browser was not started";
    EXPECT_TRUE(lines.contains(QStringLiteral("address=http://videos.test/watch?v=a")));
    EXPECT_TRUE(lines.contains(QStringLiteral("QT_QPA_PLATFORM=offscreen")));
    EXPECT_TRUE(lines.contains(QStringLiteral("QUORLIN_USERS_OWN=kept")));
    for (const char* absent :
         {"QTWEBENGINE_CHROMIUM_FLAGS=", "QTWEBENGINE_DISABLE_SANDBOX=", "QUORLIN_USED_UP="}) {
        const bool present = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.startsWith(QLatin1String(absent));
        });
        EXPECT_FALSE(present) << absent;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
