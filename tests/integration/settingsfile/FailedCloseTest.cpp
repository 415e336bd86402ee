// Closing the window when the settings file cannot be written: the user sees the file
// message, the old file is neither cut nor half-written, and the next start applies the old
// settings. Each close runs in a helper program (settings_close_probe) that has the failing
// condition (a file-size limit, an unprivileged user), so the test process keeps its own rights.
#include "MainFormFixture.h"
#include "widgets/OfficeRadioGroup.h"

#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace quorlin;

namespace {

namespace fs = std::filesystem;

// The test compares the file byte for byte, so the line ends and the two-space indent count.
std::string settingsFile(int theme, int position)
{
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<dovizededidaz>\r\n  <theme>" +
           std::to_string(theme) + "</theme>\r\n  <position>" + std::to_string(position) +
           "</position>\r\n</dovizededidaz>\r\n";
}

// Theme 3 and position 1 differ from the 7 and 0 that the probe picks, so a save that went through
// would show.
const std::string oldFile = settingsFile(3, 1);

// One row: the state of the directory, what stands in the way of the save, and the message
// expected for it.
struct CloseFault
{
    const char* name;
    // False also when something other than a regular file lies at the path, as in
    // ConfigXmlIsADirectory.
    bool oldFileThere;
    std::function<void(const fs::path& directory)> prepare; // in the test process, as root
    QStringList conditions;   // the probe's: "file-size-limit", "nobody"
    std::string messageStart; // with the path after it
    // The system's text for the error, which must close the message.
    std::string reasonEnd;
};

// GoogleTest finds this by argument lookup; without it a failing row would be printed as raw
// bytes.
void PrintTo(const CloseFault& fault, std::ostream* out)
{
    *out << fault.name;
}

// This and the next must match the words the probe compares its arguments with.
const QString limitFileSize = QStringLiteral("file-size-limit");
const QString nobody = QStringLiteral("nobody");

class FailedClose : public MainFormFixture, public testing::WithParamInterface<CloseFault>
{
  protected:
    // The probe may run as nobody, who needs write access here unless the row takes it away in
    // prepare.
    void SetUp() override
    {
        fs::permissions(directory.path().toStdString(), fs::perms(0777));
        if (GetParam().oldFileThere)
            writeSettings(oldFile);
    }

    // Also called in the middle of the test, so it must bear running twice. Links are skipped
    // because changing permissions follows them to the target.
    void TearDown() override
    {
        // Give everything back so the temporary directory can go.
        for (const auto& entry : fs::recursive_directory_iterator(directory.path().toStdString()))
            if (!fs::is_symlink(entry.symlink_status()))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::permissions(directory.path().toStdString(), fs::perms(0777));
    }

    // A window in the probe chooses other settings and closes under the conditions; gives
    // the messages it showed.
    std::string closeInProbe(const QStringList& conditions)
    {
        QProcess probe;
        // The probe's error output goes to the test's own, so what is read below is only the
        // messages.
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(QStringLiteral(SETTINGS_CLOSE_PROBE),
                    QStringList{directory.path()} + conditions);
        // These are EXPECT and not ASSERT because ASSERT can only return from a void function.
        EXPECT_TRUE(probe.waitForFinished(30000)) << "the probe did not end";
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        // Exit code 3 means that the probe could not become nobody.
        EXPECT_EQ(probe.exitCode(), 0);
        return probe.readAllStandardOutput().toStdString();
    }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory.path().toStdString()))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified; sorting lets the lists before and after the close be
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_P(FailedClose, ShowsTheFileMessageAndLosesNothing)
{
    const fs::path dir = directory.path().toStdString();
    // Rows without a preparation hold an empty function, and calling that would throw.
    if (GetParam().prepare)
        GetParam().prepare(dir);
    // Taken after prepare, so that the link and directory a row makes are in both lists.
    const std::vector<std::string> before = entries();

    const std::string shown = closeInProbe(GetParam().conditions);

    // The message reads: start, quoted path, full stop, reason. The checks leave open what stands
    // between the path and the reason's end.
    const std::string expected = GetParam().messageStart + " \"" + settingsPath() + "\". ";
    EXPECT_TRUE(shown.starts_with(expected)) << shown;
    EXPECT_TRUE(shown.ends_with(GetParam().reasonEnd + "\n")) << shown;
    // The probe ends each message with a line break, so a second message would make this 2.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << "one message";
    EXPECT_EQ(entries(), before) << "no temporary file is left";
    // Not a plain existence check, because one row has a directory at this path.
    if (!GetParam().oldFileThere) {
        EXPECT_FALSE(fs::is_regular_file(settingsPath()));
        return;
    }
    // Through a link this reads the link's target.
    EXPECT_EQ(readSettings(), oldFile);

    // The next start applies the old settings.
    TearDown();
    // TearDown has given the rights back, so this start meets the old file without the fault.
    startForm();
    // The streamed part is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_EQ(form->rbgTheme->itemIndex(), 3);
    EXPECT_EQ(form->rbgPosition->itemIndex(), 1);
}

// The probe's limit is 40 bytes, and the XML declaration in settingsFile alone has 43 characters,
// so a save of that form cannot fit. The limit holds for root too, while permissions stop only
// nobody.
INSTANTIATE_TEST_SUITE_P(
    Close, FailedClose,
    testing::Values(
        CloseFault{"FullDisk", true, {}, {limitFileSize}, "Cannot open file", "File too large"},
        CloseFault{"FullDiskWithoutAFile",
                   false,
                   {},
                   {limitFileSize},
                   "Cannot create file",
                   "File too large"},
        CloseFault{"ReadOnlyDirectoryAndFile",
                   true,
                   [](const fs::path& dir) {
                       // With both read-only, nobody can neither write the file in place nor
                       // create another beside it.
                       fs::permissions(dir / "config.xml", fs::perms(0444));
                       fs::permissions(dir, fs::perms(0555));
                   },
                   {nobody},
                   "Cannot open file",
                   "Permission denied"},
        CloseFault{"ReadOnlyDirectoryWithoutAFile",
                   false,
                   [](const fs::path& dir) { fs::permissions(dir, fs::perms(0555)); },
                   {nobody},
                   "Cannot create file",
                   "Permission denied"},
        CloseFault{"ReadOnlyDirectoryWritableFileFullDisk",
                   true,
                   [](const fs::path& dir) {
                       ::chown((dir / "config.xml").c_str(), 65534, 65534);
                       // nobody, user 65534, owns the file and may write it, but can create
                       // nothing beside it. Only the size limit is left to fail, and the old text
                       // must survive that.
                       fs::permissions(dir, fs::perms(0555));
                   },
                   {limitFileSize, nobody},
                   "Cannot open file",
                   "File too large"},
        CloseFault{"ConfigXmlIsADirectory",
                   false,
                   [](const fs::path& dir) { fs::create_directories(dir / "config.xml" / "keep"); },
                   {},
                   "Cannot open file",
                   "Is a directory"},
        CloseFault{"SymlinkToAFileInAReadOnlyDirectory",
                   true,
                   [](const fs::path& dir) {
                       // SetUp wrote a regular file here, and a link cannot be created over it.
                       fs::remove(dir / "config.xml");
                       fs::create_directory(dir / "real");
                       std::ofstream(dir / "real" / "settings.xml", std::ios::binary) << oldFile;
                       fs::permissions(dir / "real" / "settings.xml", fs::perms(0444));
                       fs::permissions(dir / "real", fs::perms(0555));
                       // The link is relative to its own directory, which stays writable: putting
                       // a new file in place of the link would be possible, and the check of the
                       // old text would catch it.
                       fs::create_symlink("real/settings.xml", dir / "config.xml");
                   },
                   {nobody},
                   "Cannot open file",
                   "Permission denied"}),
    [](const testing::TestParamInfo<CloseFault>& info) { return info.param.name; });

} // namespace
