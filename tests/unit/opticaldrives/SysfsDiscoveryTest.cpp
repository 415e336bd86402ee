/*
 * Tests how optical drives are found and handed to the component, from a directory tree in the
 * kernel's layout up to drive letters. FakeSysfs builds such a tree in the temporary folder, and
 * discovery or the system provider is pointed at its root, so the machine's own drives play no
 * part. Discovery is checked for filtering and order, the provider for what counts as a successful
 * start. The last tests add a drive from a folder named in an environment variable, which is
 * process-wide and so cleared after each of them.
 */
#include "SysfsDiscovery.h"

#include "SimulatedDrives.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace quorlin;

namespace fs = std::filesystem;

namespace {

// A throw-away sysfs tree laid out as the kernel lays out SCSI devices: the class entry is a
// link to the device directory, which holds "type" and, for a disc drive, block/srN.
class FakeSysfs
{
  public:
    // The process id keeps test programs running at the same time apart. Within one process every
    // instance uses the same path, so only one may exist at a time.
    FakeSysfs() : root_(fs::temp_directory_path() / ("quorlin-sysfs-" + std::to_string(::getpid())))
    {
        // Clears what a crashed run with the same process id may have left, which would otherwise
        // show up as extra devices.
        fs::remove_all(root_);
        fs::create_directories(root_ / "class" / "scsi_device");
    }
    ~FakeSysfs() { fs::remove_all(root_); }

    void addDevice(const std::string& address, int type, const std::string& blockName)
    {
        const fs::path device = root_ / "devices" / ("target" + address) / address;
        fs::create_directories(device);
        std::ofstream(device / "type") << type << "\n";
        // An empty block name leaves out the block directory, as for a device without a bound
        // driver.
        if (!blockName.empty())
            fs::create_directories(device / "block" / blockName);
        fs::create_directories(root_ / "class" / "scsi_device" / address);
        // The link target is absolute because root_ starts from the temporary folder's full path.
        // A relative one would be resolved from the link's own directory.
        fs::create_directory_symlink(device, root_ / "class" / "scsi_device" / address / "device");
    }

    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

std::vector<std::string> describe(const std::vector<SysfsOpticalDevice>& devices)
{
    // Joining address and node in one string lets a single comparison check order, filtering and
    // node names together.
    std::vector<std::string> lines;
    for (const auto& device : devices)
        lines.push_back(device.addressText() + " " + device.deviceNode);
    return lines;
}

TEST(SysfsDiscoveryTest, KeepsDiscDrivesOrderedByHostChannelTargetLun)
{
    // Devices are added out of order, and the srN numbers do not follow the addresses, so neither
    // creation order nor node name can produce the expected list. Sorted as text, 0:0:10:0 would
    // come before 0:0:2:0.
    FakeSysfs sysfs;
    sysfs.addDevice("1:0:0:0", 5, "sr1");
    sysfs.addDevice("0:0:10:0", 4, "sr3"); // write-once; target 10 sorts after 2
    sysfs.addDevice("0:0:2:0", 5, "sr0");
    sysfs.addDevice("0:0:2:1", 5, "sr2");
    sysfs.addDevice("0:1:0:0", 5, "sr4");
    sysfs.addDevice("0:0:1:0", 0, "sda"); // a disk
    sysfs.addDevice("0:0:3:0", 5, "");    // no sr driver bound
    // An entry whose name is not a four-part address and which has no device link must be passed
    // over.
    fs::create_directories(sysfs.root() / "class" / "scsi_device" / "host0");

    const std::vector<std::string> expected{
        "0:0:2:0 /dev/sr0", "0:0:2:1 /dev/sr2", "0:0:10:0 /dev/sr3",
        "0:1:0:0 /dev/sr4", "1:0:0:0 /dev/sr1",
    };
    EXPECT_EQ(describe(discoverOpticalDevices(sysfs.root())), expected);
}

TEST(SysfsDiscoveryTest, MissingTreeGivesNothing)
{
    EXPECT_TRUE(discoverOpticalDevices("/nonexistent-sysfs").empty());
}

// The program's own provider: drives whose nodes cannot be opened are skipped, and the
// component still counts as started.
TEST(SystemDeviceProviderTest, UnopenableNodesAreSkippedWithoutFailing)
{
    FakeSysfs sysfs;
    // Discovery accepts this device, since its type is 5 and it has a block entry. Only opening
    // its node under /dev fails.
    sysfs.addDevice("0:0:0:0", 5, "sr-quorlin-test-missing");
    DriveLetters letters;
    MmcDriveComponent component(letters, systemDeviceProvider(sysfs.root()));

    EXPECT_TRUE(component.OpenDriveAccess(false, ""));
    EXPECT_TRUE(component.DeviceList().empty());
    EXPECT_EQ(letters.resolve('D'), "");
}

TEST(SystemDeviceProviderTest, NoSysfsMeansNoAccess)
{
    DriveLetters letters;
    MmcDriveComponent component(letters, systemDeviceProvider("/nonexistent-sysfs"));
    // A missing tree with no simulated drive makes the start fail, whereas a readable tree whose
    // drives cannot be opened still counts as started.
    EXPECT_FALSE(component.OpenDriveAccess(false, ""));
}

class SimulatedDvdSettingTest : public ::testing::Test
{
  protected:
    // Runs after a failed assertion too, so the variable cannot leak into later tests of the same
    // process.
    void TearDown() override { ::unsetenv("QUORLIN_SIMULATED_DVD"); }
};

TEST_F(SimulatedDvdSettingTest, FolderBecomesAFinishedDvdDrive)
{
    FakeSysfs sysfs;
    // The fake tree serves only as a temporary folder here. The provider gets a path that does not
    // exist, so the one drive listed can come only from the variable.
    const fs::path folder = sysfs.root() / "DVD";
    fs::create_directories(folder / "VIDEO_TS");
    ::setenv("QUORLIN_SIMULATED_DVD", folder.c_str(), 1);

    DriveLetters letters;
    MmcDriveComponent component(letters, systemDeviceProvider("/nonexistent-sysfs"));
    ASSERT_TRUE(component.OpenDriveAccess(false, ""));
    ASSERT_EQ(component.DeviceList().size(), 1u);
    component.SelectDevice(component.DeviceList()[0]);

    TDisc disc;
    component.ReadDiscInfo(disc);
    EXPECT_TRUE(component.TestUnitReady(5000));
    // Type 4 is DVD-ROM and status 2 a finished disc. The letter D must then lead back to the
    // folder itself.
    EXPECT_EQ(component.MediaType(), 4);
    EXPECT_EQ(component.DiscStatus(), 2);
    EXPECT_EQ(component.DriveLetter(), 'D');
    EXPECT_EQ(letters.resolve('D'), folder.string());
}

TEST_F(SimulatedDvdSettingTest, NameThatIsNoFolderAddsNothing)
{
    ::setenv("QUORLIN_SIMULATED_DVD", "/nonexistent/DVD", 1);
    DriveLetters letters;
    MmcDriveComponent component(letters, systemDeviceProvider("/nonexistent-sysfs"));
    EXPECT_FALSE(component.OpenDriveAccess(false, ""));
    EXPECT_TRUE(component.DeviceList().empty());
}

} // namespace
