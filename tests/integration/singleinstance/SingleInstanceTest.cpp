#include "InstanceKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace quorlin;

namespace {

constexpr int StartMs = 10000;

class Copy
{
  public:
    explicit Copy(const QString& program, const QStringList& arguments = {},
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        process_.setProgram(program);
        process_.setArguments(arguments);
        process_.setProcessEnvironment(environment);
        process_.start();
    }
    ~Copy()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    // Waits until the copy printed a line starting with prefix; returns that line.
    QString waitForLine(const QString& prefix)
    {
        for (;;) {
            while (process_.canReadLine()) {
                const QString line = QString::fromUtf8(process_.readLine()).trimmed();
                if (line.startsWith(prefix))
                    return line;
            }
            if (!process_.waitForReadyRead(StartMs))
                return {};
        }
    }

    QProcess& process() { return process_; }

  private:
    QProcess process_;
};

class SingleInstanceTest : public ::testing::Test
{
  protected:
    // A copy of the probe executable at dir/name inside this test's own directory, so that
    // tests (and parallel runs) never share an identity.
    QString placeProbe(const QString& dir)
    {
        const QString target = QDir(root_.path()).filePath(dir + QStringLiteral("/probe"));
        QDir().mkpath(QFileInfo(target).path());
        EXPECT_TRUE(QFile::copy(QStringLiteral(INSTANCE_PROBE), target));
        return target;
    }

    QTemporaryDir root_;
};

TEST_F(SingleInstanceTest, SecondCopyRaisesTheFirstHandsOverItsArgumentsAndEnds)
{
    const QString probe = placeProbe(QStringLiteral("one"));
    Copy first(probe);
    ASSERT_EQ(first.waitForLine(QStringLiteral("FIRST")), QStringLiteral("FIRST"));

    Copy second(probe, {QStringLiteral("alpha"), QStringLiteral("beta gamma")});
    ASSERT_TRUE(second.process().waitForFinished(StartMs));
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(second.process().readAllStandardOutput()).trimmed(),
              QStringLiteral("SECOND"));

    // The first copy was minimized and comes back restored.
    EXPECT_EQ(first.waitForLine(QStringLiteral("RAISED")),
              QStringLiteral("RAISED minimized=0 alpha beta gamma"));
}

// Every later copy of the same file hands over to the first, however its path names the file:
// the same path, a link to the file, or a linked folder on its way.
TEST_F(SingleInstanceTest, EachLaterCopyOfTheSameFileRaisesTheFirstAgain)
{
    const QString probe = placeProbe(QStringLiteral("real"));
    const QString linkedFolder = QDir(root_.path()).filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(QFileInfo(probe).path(), linkedFolder));
    const QString linkedProbe = QDir(root_.path()).filePath(QStringLiteral("probe-link"));
    ASSERT_TRUE(QFile::link(probe, linkedProbe));

    Copy first(probe);
    ASSERT_EQ(first.waitForLine(QStringLiteral("FIRST")), QStringLiteral("FIRST"));
    for (const QString& path : {probe, linkedProbe, linkedFolder + QStringLiteral("/probe")}) {
        SCOPED_TRACE(path.toStdString());
        Copy later(path, {path});
        ASSERT_TRUE(later.process().waitForFinished(StartMs));
        EXPECT_EQ(later.process().exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(later.process().readAllStandardOutput()).trimmed(),
                  QStringLiteral("SECOND"));
        EXPECT_EQ(first.waitForLine(QStringLiteral("RAISED")),
                  QStringLiteral("RAISED minimized=0 ") + path);
    }
}

// The identity is the file, named as the file system names it: two files are two programs,
// also when their paths differ only in letter case.
TEST_F(SingleInstanceTest, TwoFilesAreTwoPrograms)
{
    const std::pair<QString, QString> folders[] = {
        {QStringLiteral("here"), QStringLiteral("there")},
        {QStringLiteral("Player"), QStringLiteral("PLAYER")},
    };
    for (const auto& [one, other] : folders) {
        SCOPED_TRACE((one + QStringLiteral(" and ") + other).toStdString());
        Copy first(placeProbe(one));
        ASSERT_EQ(first.waitForLine(QStringLiteral("FIRST")), QStringLiteral("FIRST"));
        Copy second(placeProbe(other));
        EXPECT_EQ(second.waitForLine(QStringLiteral("FIRST")), QStringLiteral("FIRST"));
    }
}

// The key itself, for paths the program is not started through here: a link to the file or
// to a folder on its way, and "." and ".." steps, all name the one file.
TEST_F(SingleInstanceTest, KeyNamesTheFileBehindLinksAndKeepsLetterCase)
{
    const QString probe = placeProbe(QStringLiteral("real"));
    const QString root = root_.path();
    ASSERT_TRUE(QFile::link(probe, root + QStringLiteral("/probe-link")));
    ASSERT_TRUE(QFile::link(QFileInfo(probe).path(), root + QStringLiteral("/linked")));
    const std::string key = instanceKey(probe).toStdString();
    EXPECT_EQ(instanceKey(root + QStringLiteral("/probe-link")).toStdString(), key);
    EXPECT_EQ(instanceKey(root + QStringLiteral("/linked/probe")).toStdString(), key);
    EXPECT_EQ(instanceKey(root + QStringLiteral("/linked/../real/./probe")).toStdString(), key);
    EXPECT_NE(instanceKey(placeProbe(QStringLiteral("REAL"))).toStdString(), key);
}

// Copies started together race for the lock and the server: exactly one stays, every other
// one hands over to it and ends.
TEST_F(SingleInstanceTest, CopiesStartedAtTheSameInstantLeaveExactlyOne)
{
    const QString probe = placeProbe(QStringLiteral("crowd"));
    constexpr int CopyCount = 6;
    std::vector<std::unique_ptr<Copy>> copies;
    for (int i = 0; i < CopyCount; ++i)
        copies.push_back(std::make_unique<Copy>(probe, QStringList{QString::number(i)}));

    int firsts = 0, seconds = 0;
    Copy* first = nullptr;
    for (const auto& copy : copies) {
        const QString line = copy->waitForLine(QString());
        if (line == QStringLiteral("FIRST")) {
            ++firsts;
            first = copy.get();
        } else if (line == QStringLiteral("SECOND")) {
            ++seconds;
            EXPECT_TRUE(copy->process().waitForFinished(StartMs));
            EXPECT_EQ(copy->process().exitCode(), 0);
        }
    }
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(seconds, CopyCount - 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->process().state(), QProcess::Running);
    // Every later copy's hand-over reached the one that stayed.
    for (int raised = 0; raised < seconds; ++raised)
        EXPECT_TRUE(
            first->waitForLine(QStringLiteral("RAISED")).startsWith(QStringLiteral("RAISED")));
}

TEST_F(SingleInstanceTest, CrashedFirstCopyDoesNotBlockTheNextStart)
{
    const QString probe = placeProbe(QStringLiteral("one"));
    {
        Copy crashed(probe);
        ASSERT_EQ(crashed.waitForLine(QStringLiteral("FIRST")), QStringLiteral("FIRST"));
        crashed.process().kill(); // SIGKILL: lock file and socket file stay behind
        ASSERT_TRUE(crashed.process().waitForFinished(StartMs));
    }
    Copy restarted(probe);
    ASSERT_EQ(restarted.waitForLine(QStringLiteral("FIRST")), QStringLiteral("FIRST"));

    // The restarted copy really listens in place of the crashed one.
    Copy later(probe, {QStringLiteral("again")});
    ASSERT_TRUE(later.process().waitForFinished(StartMs));
    EXPECT_EQ(restarted.waitForLine(QStringLiteral("RAISED")),
              QStringLiteral("RAISED minimized=0 again"));
}

// Someone else on the machine (uid 65534) holds a lock under the name this user's copy of the
// program had in /tmp. The program keeps its lock in the user's own runtime folder instead, so it
// starts, and a later copy still hands over to it.
TEST_F(SingleInstanceTest, ALockOfAnotherUserInTheSharedTempFolderDoesNotStopStartUp)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    const QString probe = placeProbe(QStringLiteral("victim"));
    ASSERT_EQ(chmod(QFile::encodeName(root_.path()).constData(), 0755), 0);
    const QString sharedLock =
        QDir(QDir::tempPath()).filePath(instanceKey(probe) + QStringLiteral(".lock"));
    Copy intruder(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                   QStringLiteral("--clear-groups"), probe, QStringLiteral("--hold-lock"),
                   sharedLock});
    ASSERT_EQ(intruder.waitForLine(QStringLiteral("HELD")), QStringLiteral("HELD"));
    struct stat owner = {};
    ASSERT_EQ(stat(QFile::encodeName(sharedLock).constData(), &owner), 0);
    ASSERT_EQ(owner.st_uid, 65534u);

    QTemporaryDir runtime; // made 0700, as a session's runtime folder is
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    Copy first(probe, {}, environment);
    EXPECT_EQ(first.waitForLine(QString()), QStringLiteral("FIRST"));
    Copy later(probe, {QStringLiteral("later")}, environment);
    EXPECT_EQ(later.waitForLine(QString()), QStringLiteral("SECOND"));
    EXPECT_EQ(first.waitForLine(QStringLiteral("RAISED")),
              QStringLiteral("RAISED minimized=0 later"));
    intruder.process().kill();
    intruder.process().waitForFinished();
    QFile::remove(sharedLock);
}

// Where the lock lies: in $XDG_RUNTIME_DIR when that is a folder of the user's own that nobody
// else may enter; otherwise (unset, a folder others can write, another user's folder) in a
// private folder in the user's cache folder.
TEST_F(SingleInstanceTest, TheLockLiesInAFolderOnlyTheUserCanEnter)
{
    const QString probe = placeProbe(QStringLiteral("placed"));
    const QString lockName = instanceKey(probe) + QStringLiteral(".lock");
    const QString home = QDir(root_.path()).filePath(QStringLiteral("home"));
    const QString fallback = home + QStringLiteral("/.cache/quorlin-player");
    const QString own = QDir(root_.path()).filePath(QStringLiteral("own-runtime"));
    const QString open = QDir(root_.path()).filePath(QStringLiteral("open-runtime"));
    const QString others = QDir(root_.path()).filePath(QStringLiteral("others-runtime"));
    for (const QString& folder : {own, open, others})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(chmod(QFile::encodeName(own).constData(), 0700), 0);
    ASSERT_EQ(chmod(QFile::encodeName(open).constData(), 01777), 0);
    ASSERT_EQ(chmod(QFile::encodeName(others).constData(), 0700), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(QFile::encodeName(others).constData(), 65534, 65534), 0);
    }

    struct Case
    {
        QString runtime; // empty: unset
        QString lockFolder;
    };
    std::vector<Case> cases = {{own, own}, {QString(), fallback}, {open, fallback}};
    if (root)
        cases.push_back({others, fallback});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runtime.toStdString());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.remove(QStringLiteral("XDG_CACHE_HOME"));
        environment.insert(QStringLiteral("HOME"), home);
        if (!c.runtime.isEmpty())
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), c.runtime);
        // A copy ended by kill leaves its lock file behind: none from an earlier case may count.
        for (const QString& place : {own, open, others, fallback})
            QFile::remove(QDir(place).filePath(lockName));
        Copy first(probe, {}, environment);
        ASSERT_EQ(first.waitForLine(QString()), QStringLiteral("FIRST"));
        EXPECT_TRUE(QFile::exists(QDir(c.lockFolder).filePath(lockName)));
        if (!c.runtime.isEmpty() && c.runtime != c.lockFolder) {
            EXPECT_FALSE(QFile::exists(QDir(c.runtime).filePath(lockName)));
        }
        struct stat folder = {};
        ASSERT_EQ(stat(QFile::encodeName(c.lockFolder).constData(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
        Copy later(probe, {}, environment);
        EXPECT_EQ(later.waitForLine(QString()), QStringLiteral("SECOND"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
