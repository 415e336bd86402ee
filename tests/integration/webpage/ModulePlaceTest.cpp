// Where the web page module is loaded from. The loader is built into a probe that knows a
// planted module as "where the build put it"; the planted module leaves a mark when loaded.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString ModuleName = QStringLiteral("quorlin-webpage-engine.so");

struct ProbeRun
{
    bool planted = false; // the planted module was loaded
    QString stderrText;
};

ProbeRun runProbe(const QString& probe, const QTemporaryDir& work)
{
    const QString marker = work.filePath(QStringLiteral("planted-module-ran"));
    QFile::remove(marker);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORLIN_PLANTED_MARKER"), marker);
    process.setProcessEnvironment(environment);
    process.start(probe, {});
    EXPECT_TRUE(process.waitForFinished(30000));
    return {QFile::exists(marker), QString::fromLocal8Bit(process.readAllStandardError())};
}

// An installed copy of the probe: a bin folder of its own, outside the build tree.
QString installedCopy(const QTemporaryDir& work)
{
    QDir(work.path()).mkpath(QStringLiteral("bin"));
    const QString copy = work.filePath(QStringLiteral("bin/module-probe"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(MODULE_PROBE), copy));
    return copy;
}

TEST(WebEngineModulePlace, AProgramInTheBuildTreeFindsTheModuleWhereTheBuildPutIt)
{
    QTemporaryDir work;
    EXPECT_TRUE(runProbe(QStringLiteral(MODULE_PROBE), work).planted);
}

TEST(WebEngineModulePlace, AnInstalledCopyNeverLoadsTheModuleAtTheBuildPath)
{
    QTemporaryDir work;
    const ProbeRun run = runProbe(installedCopy(work), work);
    EXPECT_FALSE(run.planted);
    EXPECT_TRUE(run.stderrText.contains(work.filePath(QStringLiteral("bin/")) + ModuleName))
        << run.stderrText.toStdString();
    EXPECT_FALSE(run.stderrText.contains(QStringLiteral(PLANTED_MODULE)))
        << run.stderrText.toStdString();
}

// The module beside the program is broken; a loadable one waits in the installed library
// folder (and at the build path). The program reports the broken one and loads nothing.
TEST(WebEngineModulePlace, AModuleThatFailsToLoadIsAnErrorNotAStepToTheNextPlace)
{
    QTemporaryDir work;
    const QString probe = installedCopy(work);
    QFile broken(work.filePath(QStringLiteral("bin/")) + ModuleName);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a shared object\n");
    broken.close();
    QDir(work.path()).mkpath(QStringLiteral("lib/quorlin-player"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PLANTED_MODULE),
                            work.filePath(QStringLiteral("lib/quorlin-player/")) + ModuleName));

    const ProbeRun run = runProbe(probe, work);
    EXPECT_FALSE(run.planted);
    EXPECT_TRUE(run.stderrText.contains(broken.fileName())) << run.stderrText.toStdString();
}

} // namespace
