/*
 * Checks the name shown for a disc image, a folder or a path that is neither. The fixture builds a
 * small DVD folder, which serves both as a folder to be named and as the content of a real image.
 * Anything without a volume must give an empty string, not an error.
 */
#include "opticaldrives/VolumeName.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace quorlin;

namespace fs = std::filesystem;

namespace {

class VolumeNameTest : public testing::Test
{
  protected:
    VolumeNameTest()
    {
        folder = fs::temp_directory_path() / ("volume-name-" + std::to_string(::getpid()));
        fs::create_directories(folder / "MY_DISC" / "VIDEO_TS");
        std::ofstream(folder / "MY_DISC" / "VIDEO_TS" / "VIDEO_TS.IFO") << "DVDVIDEO-VMG";
    }
    ~VolumeNameTest() override { fs::remove_all(folder); }

    fs::path folder;
};

// The image is made by genisoimage, as a disc's file system is made.
TEST_F(VolumeNameTest, ReadsTheVolumeIdentifierOfADiscImage)
{
    // The image lies beside MY_DISC, not inside it, so it does not become part of its own content.
    const fs::path image = folder / "disc.iso";
    const std::string command = "genisoimage -quiet -V 'SUMMER 2026' -o '" + image.string() +
                                "' '" + (folder / "MY_DISC").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(volumeName(image.string()), "SUMMER 2026");
}

TEST_F(VolumeNameTest, NamesAFolderByItsOwnName)
{
    EXPECT_EQ(volumeName((folder / "MY_DISC").string()), "MY_DISC");
    // With a trailing slash the last path component is empty, so the folder's name has to be taken
    // from the one before.
    EXPECT_EQ(volumeName((folder / "MY_DISC").string() + "/"), "MY_DISC");
}

TEST_F(VolumeNameTest, GivesNothingForWhatHoldsNoVolume)
{
    const fs::path notADisc = folder / "MY_DISC" / "VIDEO_TS" / "VIDEO_TS.IFO";
    const fs::path zeros = folder / "zeros.iso";
    // An ISO 9660 volume descriptor starts at sector 16, byte 32768. With 40 sectors the file
    // reaches beyond it, so it is refused for its content, not its length.
    std::ofstream(zeros, std::ios::binary) << std::string(40 * 2048, '\0');
    for (const fs::path& target : {notADisc, zeros, folder / "missing"})
        EXPECT_EQ(volumeName(target.string()), "") << target;
    EXPECT_EQ(volumeName(""), "");
}

} // namespace
