// Where the settings file lives, asked by an ordinary user about an executable's folder that
// user may or may not write (as root, the question runs in a child that became "nobody").
#include "SettingsLocation.h"

#include "ChildProcess.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace quorlin;

namespace {

namespace fs = std::filesystem;

// None leaves config.xml out altogether. The other two set the file's own mode, which varies
// independently of the folder's.
enum class File { None, Writable, ReadOnly };
// Empty and Relative do set the variable, yet their cases expect the same HomeConfig answer as
// Unset.
enum class Xdg { Unset, Empty, Relative, TestFolder };
enum class Expected { Beside, XdgConfigHome, HomeConfig };

// The table below fills this aggregate by position, so a change in field order must be made there
// too.
struct LocationCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    bool folderWritable;
    File file;
    Xdg xdgConfigHome;
    Expected expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LocationCase.
void PrintTo(const LocationCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsLocation : public testing::TestWithParam<LocationCase>
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(base_.isValid());
        // QTemporaryDir makes its folder 0700. Without this, uid 65534 could not pass through it
        // to reach bin.
        fs::permissions(base(), fs::perms(0755));
        fs::create_directories(bin());
        fs::create_directories(home());
        fs::create_directories(base() / "config");
        // Run as root, the child must own its home and config folders. bin stays root's, so the
        // last digit of the modes set below decides what the child may do there.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(home().c_str(), 65534, 65534), 0);
            ASSERT_EQ(::chown((base() / "config").c_str(), 65534, 65534), 0);
        }
        const LocationCase& c = GetParam();
        if (c.file != File::None) {
            std::ofstream(bin() / "config.xml") << "<x/>";
            // Set explicitly because the umask shapes the mode a new file gets.
            fs::permissions(bin() / "config.xml",
                            fs::perms(c.file == File::Writable ? 0666 : 0444));
        }
        // Comes last: in a 0555 folder an ordinary user could no longer create config.xml.
        fs::permissions(bin(), fs::perms(c.folderWritable ? 0777 : 0555));
    }

    // Restores write permission before base_ is destroyed, as an ordinary user cannot delete
    // config.xml from a 0555 folder.
    void TearDown() override { fs::permissions(bin(), fs::perms(0755)); }

    fs::path base() const { return base_.path().toStdString(); }
    fs::path bin() const { return base() / "bin"; }
    fs::path home() const { return base() / "home"; }

    // The answer as an ordinary user gets it.
    std::string askAsUser() const
    {
        // The change of user and of environment stays in the child, so later cases start from the
        // parent's unchanged state.
        return textFromChild([this] {
            // The group goes first, since setgid would fail once setuid has given up root. _exit
            // skips the exit handlers and destructors inherited from the parent.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                _exit(3);
            ::setenv("HOME", home().c_str(), 1);
            switch (GetParam().xdgConfigHome) {
            case Xdg::Unset:
                ::unsetenv("XDG_CONFIG_HOME");
                break;
            case Xdg::Empty:
                ::setenv("XDG_CONFIG_HOME", "", 1);
                break;
            case Xdg::Relative:
                ::setenv("XDG_CONFIG_HOME", "config", 1);
                break;
            case Xdg::TestFolder:
                ::setenv("XDG_CONFIG_HOME", (base() / "config").c_str(), 1);
                break;
            }
            return settingsDirectoryFor(QString::fromStdString(bin().string())).toStdString();
        });
    }

    // The answer is compared as text, so the trailing slash counts: Beside gives bin's path
    // followed by "/".
    std::string expected() const
    {
        switch (GetParam().expected) {
        case Expected::Beside:
            return bin().string() + "/";
        case Expected::XdgConfigHome:
            return (base() / "config" / "quorlin-player").string() + "/";
        case Expected::HomeConfig:
            return (home() / ".config" / "quorlin-player").string() + "/";
        }
        return {};
    }

    QTemporaryDir base_;
};

TEST_P(SettingsLocation, PicksTheFolderTheUserCanKeepSettingsIn)
{
    EXPECT_EQ(askAsUser(), expected());
}

// ReadOnlyFolderWritableFile, for example, gives bin 0555 and config.xml 0666: nothing can be
// created there, but the existing file can be rewritten, so Beside is expected.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsLocation,
    testing::Values(
        // A portable copy keeps its settings with it, whatever the file's own rights.
        LocationCase{"WritableFolder", true, File::None, Xdg::TestFolder, Expected::Beside},
        LocationCase{"WritableFolderReadOnlyFile", true, File::ReadOnly, Xdg::TestFolder,
                     Expected::Beside},
        LocationCase{"ReadOnlyFolderWritableFile", false, File::Writable, Xdg::TestFolder,
                     Expected::Beside},
        // Installed for everyone: the user's own settings folder.
        LocationCase{"ReadOnlyFolder", false, File::None, Xdg::TestFolder, Expected::XdgConfigHome},
        // As left by a first run as root: a file nobody else may write does not keep settings.
        LocationCase{"ReadOnlyFolderAndFile", false, File::ReadOnly, Xdg::TestFolder,
                     Expected::XdgConfigHome},
        LocationCase{"NoXdgConfigHome", false, File::None, Xdg::Unset, Expected::HomeConfig},
        LocationCase{"EmptyXdgConfigHome", false, File::None, Xdg::Empty, Expected::HomeConfig},
        LocationCase{"RelativeXdgConfigHome", false, File::None, Xdg::Relative,
                     Expected::HomeConfig}),
    [](const testing::TestParamInfo<LocationCase>& info) { return info.param.name; });

} // namespace
