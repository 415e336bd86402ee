#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int StartMs = 10000;

class Copy
{
  public:
    explicit Copy(const QString& program, const QStringList& arguments = {})
    {
        process_.setProgram(program);
        process_.setArguments(arguments);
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

TEST_F(SingleInstanceTest, EachLaterCopyRaisesTheFirstAgain)
{
    const QString probe = placeProbe(QStringLiteral("one"));
    Copy first(probe);
    ASSERT_EQ(first.waitForLine(QStringLiteral("FIRST")), QStringLiteral("FIRST"));
    for (const QString& tag : {QStringLiteral("x"), QStringLiteral("y")}) {
        Copy later(probe, {tag});
        ASSERT_TRUE(later.process().waitForFinished(StartMs));
        EXPECT_EQ(later.process().exitCode(), 0);
        EXPECT_EQ(first.waitForLine(QStringLiteral("RAISED")),
                  QStringLiteral("RAISED minimized=0 ") + tag);
    }
}

TEST_F(SingleInstanceTest, CopyAtAnotherPathStartsAsAFirstCopy)
{
    Copy first(placeProbe(QStringLiteral("here")));
    ASSERT_EQ(first.waitForLine(QStringLiteral("FIRST")), QStringLiteral("FIRST"));
    Copy other(placeProbe(QStringLiteral("there")));
    EXPECT_EQ(other.waitForLine(QStringLiteral("FIRST")), QStringLiteral("FIRST"));
}

TEST_F(SingleInstanceTest, PathsThatDifferOnlyInCaseAreTheSameProgram)
{
    Copy first(placeProbe(QStringLiteral("Player")));
    ASSERT_EQ(first.waitForLine(QStringLiteral("FIRST")), QStringLiteral("FIRST"));
    Copy second(placeProbe(QStringLiteral("PLAYER")));
    ASSERT_TRUE(second.process().waitForFinished(StartMs));
    EXPECT_EQ(QString::fromUtf8(second.process().readAllStandardOutput()).trimmed(),
              QStringLiteral("SECOND"));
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
