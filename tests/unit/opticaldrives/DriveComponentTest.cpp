#include "MmcCommands.h"
#include "SimulatedDrives.h"

#include <cctype>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t TurOpcode = mmc::opcode::TestUnitReady;
constexpr std::uint8_t DiscInfo = mmc::opcode::ReadDiscInformation;

class DriveComponentTest : public ::testing::Test
{
  protected:
    // Starts the component over the drives added so far, with a short readiness wait.
    MmcDriveComponent& open()
    {
        component = std::make_unique<MmcDriveComponent>(letters, drives.provider());
        // ReadDiscInfo waits when a drive is not ready. The short time keeps those tests quick.
        component->setReadinessWaitMs(50);
        component->setDebugHandler([this](const std::string& line) { debugLines.push_back(line); });
        // The result is kept in a member because this helper returns the component.
        started = component->OpenDriveAccess(false, "");
        return *component;
    }

    // One drive, selected, with the commands of discovery forgotten.
    SimulatedMmcDrive* selectOnly(SimulatedMmcDrive::Settings settings)
    {
        SimulatedMmcDrive* drive = drives.add(std::move(settings), "0:0:0:0", "/dev/sr0");
        open();
        // at() throws on an empty list, so a failed discovery ends the test here with a clear
        // error.
        component->SelectDevice(component->DeviceList().at(0));
        // Discovery has already sent an INQUIRY. Counting from after the selection leaves
        // commandsSince with what the test itself causes.
        commandsBefore = drive->receivedCommands().size();
        return drive;
    }

    std::size_t commandsSince(const SimulatedMmcDrive* drive) const
    {
        return drive->receivedCommands().size() - commandsBefore;
    }

    // The component is built on letters and drives, so it is declared after them and destroyed
    // before them.
    DriveLetters letters;
    SimulatedDrives drives;
    std::unique_ptr<MmcDriveComponent> component;
    std::vector<std::string> debugLines;
    bool started = false;
    std::size_t commandsBefore = 0;
};

TEST_F(DriveComponentTest, ListsOpticalDrivesWithLettersInListOrder)
{
    SimulatedMmcDrive::Settings writer = dvd();
    writer.vendor = "HL-DT-ST";
    writer.product = "DVDRAM GH24NSD1";
    // Type 4 is a write-once device and belongs in the list. Type 0, used below, is a disk and
    // does not.
    SimulatedMmcDrive::Settings worm = dvd();
    worm.peripheralType = 4;
    SimulatedMmcDrive::Settings disk = dvd();
    disk.peripheralType = 0;

    drives.add(writer, "0:0:0:0", "/dev/sr0");
    // A drive that cannot be opened takes up neither a list entry nor a letter.
    drives.addUnopenable("0:0:1:0", "/dev/sr1");
    drives.add(disk, "0:0:2:0", "/dev/sr2");
    drives.add(worm, "1:0:0:0", "/dev/sr3");
    drives.add(dvd(), "simulated", "/media/dvd", "/media/dvd");
    open();

    EXPECT_TRUE(started);
    const std::vector<std::string> expected{
        "0:0:0:0 HL-DT-ST DVDRAM GH24NSD1 (/dev/sr0)",
        "1:0:0:0 QUORLIN SIMULATED DRIVE (/dev/sr3)",
        "simulated QUORLIN SIMULATED DRIVE (/media/dvd)",
    };
    EXPECT_EQ(component->DeviceList(), expected);

    const std::string targets[] = {"/dev/sr0", "/dev/sr3", "/media/dvd"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        component->SelectDevice(expected[i]);
        // Letters follow the list and not the order of adding: /dev/sr3 is the fourth drive added
        // but the second listed, so it gets 'D' + 1 = 'E'.
        const char letter = static_cast<char>('D' + i);
        EXPECT_EQ(component->DriveLetter(), letter);
        EXPECT_EQ(letters.resolve(letter), targets[i]);
    }
    // Three drives take D to F, so G resolves to nothing, and C lies below the first letter given
    // out.
    EXPECT_EQ(letters.resolve('G'), "");
    EXPECT_EQ(letters.resolve('C'), "");
}

TEST_F(DriveComponentTest, SecondOpenChangesNothing)
{
    drives.add(dvd(), "0:0:0:0", "/dev/sr0");
    open();
    const auto listed = component->DeviceList();

    EXPECT_TRUE(component->OpenDriveAccess(false, ""));
    // The provider ran once: the second call answers true from the existing state without a new
    // discovery.
    EXPECT_EQ(drives.calls, 1);
    EXPECT_EQ(component->DeviceList(), listed);
}

TEST_F(DriveComponentTest, NoAccessLeavesListEmptyAndAnswersAtOnce)
{
    // The provider's empty optional means that drives could not be looked for at all, which makes
    // opening fail. An empty list would mean that none were found.
    component = std::make_unique<MmcDriveComponent>(
        letters, [] { return std::optional<std::vector<DriveCandidate>>(); });
    EXPECT_FALSE(component->OpenDriveAccess(false, ""));
    EXPECT_TRUE(component->DeviceList().empty());
    EXPECT_FALSE(component->TestUnitReady(5000));
    EXPECT_EQ(component->DiscStatus(), -1);
    EXPECT_EQ(component->MediaType(), 0);
    // The value returned without a drive is left open, except that it is no letter. The cast is
    // needed because isalpha is undefined for negative char values.
    EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(component->DriveLetter())));
}

TEST_F(DriveComponentTest, ThrowingDiscoveryDoesNotEscape)
{
    // The return type is spelled out because the body only throws, and it would otherwise be
    // deduced as void.
    component = std::make_unique<MmcDriveComponent>(
        letters, []() -> std::optional<std::vector<DriveCandidate>> {
            throw std::runtime_error("sysfs vanished");
        });
    EXPECT_FALSE(component->OpenDriveAccess(false, ""));
    EXPECT_TRUE(component->DeviceList().empty());
}

TEST_F(DriveComponentTest, UnknownEntryLeavesNoDriveCurrentAndSendsNothing)
{
    SimulatedMmcDrive* drive = selectOnly(dvd());
    ASSERT_EQ(component->DriveLetter(), 'D');

    // A failed selection must also drop the drive selected before. If 'D' stayed current, the
    // queries below would reach a drive the caller did not ask for.
    component->SelectDevice("0:0:9:0 NOBODY (/dev/sr9)");

    EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(component->DriveLetter())));
    EXPECT_FALSE(component->TestUnitReady(5000));
    EXPECT_EQ(component->DiscStatus(), -1);
    TDisc disc;
    component->ReadDiscInfo(disc);
    EXPECT_FALSE(disc.valid);
    EXPECT_EQ(commandsSince(drive), 0u);
}

TEST_F(DriveComponentTest, DiscStatusIsTheLowBitsOfTheDiscInformation)
{
    // The status is a two-bit field, so 0 to 3 covers it completely. Each round builds its own
    // drives and component, leaving the fixture's component unset.
    for (int status = 0; status <= 3; ++status) {
        SCOPED_TRACE(status);
        SimulatedMmcDrive::Settings settings = dvd(status);
        settings.erasable = true; // a bit beside the status field must not leak into it
        SimulatedDrives local;
        local.add(settings, "0:0:0:0", "/dev/sr0");
        MmcDriveComponent drivesComponent(letters, local.provider());
        drivesComponent.OpenDriveAccess(false, "");
        drivesComponent.SelectDevice(drivesComponent.DeviceList().at(0));

        EXPECT_EQ(drivesComponent.DiscStatus(), status);
        TDisc disc;
        drivesComponent.ReadDiscInfo(disc);
        EXPECT_TRUE(disc.valid);
        EXPECT_EQ(disc.discStatus, status);
        EXPECT_EQ(disc.raw.size(), mmc::DiscInformationLength);
    }
}

// One drive and what it must show, first for a ReadDiscInfo call and then for the direct queries
// after it. Both parts are needed because a drive can become ready between them.
struct ReadinessCase
{
    const char* name;
    SimulatedMmcDrive::Settings drive;
    bool valid;           // the disc information was read
    int discStatus;       // what DiscStatus answers afterwards
    int testUnitReadies;  // sent by ReadDiscInfo: one, or one before and one after the wait
    int discInformations; // READ DISC INFORMATION commands sent
    bool readyAfterwards; // what TestUnitReady answers afterwards
};

// GoogleTest finds this function by argument lookup and prints the row's name in failure messages
// in place of the raw bytes of the struct.
void PrintTo(const ReadinessCase& readiness, std::ostream* out)
{
    *out << readiness.name;
}

// The drive answers this many commands with not ready. With 1, the first TEST UNIT READY fails and
// the one after the wait succeeds. With 2, both fail and ReadDiscInfo gives up, but the next query
// finds the drive ready.
SimulatedMmcDrive::Settings notReadyFor(int commands)
{
    SimulatedMmcDrive::Settings settings = dvd(2);
    settings.notReadyCommands = commands;
    return settings;
}

class DriveReadiness : public DriveComponentTest,
                       public ::testing::WithParamInterface<ReadinessCase>
{
};

TEST_P(DriveReadiness, ReadDiscInfoWaitsOnceForTheDrive)
{
    const ReadinessCase& row = GetParam();
    SimulatedMmcDrive* drive = selectOnly(row.drive);

    TDisc disc;
    // Both fields start out wrong for the row, so ReadDiscInfo has to write them on failure as
    // well as on success.
    disc.valid = !row.valid; // left over from an earlier drive
    disc.discStatus = 99;
    component->ReadDiscInfo(disc);

    EXPECT_EQ(disc.valid, row.valid);
    EXPECT_EQ(disc.discStatus, row.valid ? row.discStatus : -1);
    // The counts are compared before the queries below, because TestUnitReady would add one more
    // TEST UNIT READY to them.
    EXPECT_EQ(drive->countOf(TurOpcode), row.testUnitReadies);
    EXPECT_EQ(drive->countOf(DiscInfo), row.discInformations);
    EXPECT_EQ(component->TestUnitReady(5000), row.readyAfterwards);
    EXPECT_EQ(component->DiscStatus(), row.discStatus);
}

// NoMedium fails both readiness checks, so READ DISC INFORMATION is not sent. In the last row the
// disc stays invalid with status -1, although DiscStatus, asked later, answers 2. The lambda turns
// the row names into test names, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Drives, DriveReadiness,
    ::testing::Values(ReadinessCase{"NoMedium", emptyDrive(), false, -1, 2, 0, false},
                      ReadinessCase{"ReadyAtOnce", dvd(1), true, 1, 1, 1, true},
                      ReadinessCase{"ReadyWithinTheWait", notReadyFor(1), true, 2, 2, 1, true},
                      ReadinessCase{"StillNotReadyAfterTheWait", notReadyFor(2), false, 2, 2, 0,
                                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveComponentTest, DriveWithoutMediumSaysWhy)
{
    selectOnly(emptyDrive());
    TDisc disc;
    component->ReadDiscInfo(disc);
    // The wording is left open; it matters that the failure leaves some trace for the debug
    // handler.
    EXPECT_FALSE(debugLines.empty());
}

TEST_F(DriveComponentTest, HangingDriveAnswersFailure)
{
    SimulatedMmcDrive::Settings settings = dvd();
    settings.hangs = true;
    SimulatedMmcDrive* drive = selectOnly(settings);

    EXPECT_FALSE(component->TestUnitReady(5000));
    EXPECT_EQ(component->DiscStatus(), -1);
    EXPECT_EQ(component->MediaType(), 0);
    // A drive that does not answer is not asked again for the CD type.
    EXPECT_EQ(drive->countOf(DiscInfo), 1);
    EXPECT_EQ(drive->countOf(mmc::opcode::ReadToc), 0);
}

TEST_F(DriveComponentTest, SendsTheExpectedCommandBlocks)
{
    // The profile has no entry in the media type table, so MediaType goes on from GET
    // CONFIGURATION to READ DISC INFORMATION and READ TOC.
    SimulatedMmcDrive::Settings settings = dvd(2, 0x2A); // unlisted profile: CD detection runs
    SimulatedMmcDrive* drive = drives.add(settings, "0:0:0:0", "/dev/sr0");
    open();
    component->SelectDevice(component->DeviceList().at(0));
    component->TestUnitReady(1234);
    component->MediaType();

    // The whole history is compared, discovery included: the INQUIRY comes from opening, the
    // second block from TestUnitReady and the last three from MediaType. Selecting adds no block,
    // and the timeout of 1234 appears in none.
    const std::vector<Bytes> expected{
        {0x12, 0, 0, 0, 36, 0},               // INQUIRY, 36 bytes
        {0x00, 0, 0, 0, 0, 0},                // TEST UNIT READY
        {0x46, 0x01, 0, 0, 0, 0, 0, 0, 8, 0}, // GET CONFIGURATION, RT 1, from feature 0
        {0x51, 0, 0, 0, 0, 0, 0, 0, 34, 0},   // READ DISC INFORMATION, standard
        {0x43, 0, 0, 0, 0, 0, 1, 0, 12, 0},   // READ TOC, format 0 from track 1
    };
    EXPECT_EQ(drive->receivedCommands(), expected);
}

TEST_F(DriveComponentTest, OnlyTheSelectedDriveIsProbed)
{
    SimulatedMmcDrive* first = drives.add(emptyDrive(), "0:0:0:0", "/dev/sr0");
    SimulatedMmcDrive* second = drives.add(dvd(), "0:0:1:0", "/dev/sr1");
    open();
    component->SelectDevice(component->DeviceList().at(1));
    // Discovery sent commands to both drives, so the first drive's count is taken now and must
    // stay the same.
    const std::size_t firstBefore = first->receivedCommands().size();

    EXPECT_TRUE(component->TestUnitReady(5000));
    EXPECT_EQ(component->MediaType(), 4);
    EXPECT_EQ(component->DiscStatus(), 2);
    EXPECT_EQ(first->receivedCommands().size(), firstBefore);
    EXPECT_EQ(second->countOf(TurOpcode), 1);
}

} // namespace

// The disc's player asks through the letter table: READ DVD STRUCTURE format 01h of that drive,
// whichever drive the search left current; a CD or an empty drive cannot tell.
struct ProtectionCase
{
    const char* name;
    std::uint16_t profile;
    bool hasMedium;
    std::uint8_t copyright;
    std::optional<std::uint8_t> expected;
};

class DriveProtection : public DriveComponentTest,
                        public ::testing::WithParamInterface<ProtectionCase>
{
};

TEST_P(DriveProtection, LetterTableAsksTheDriveForItsCopyrightInformation)
{
    SimulatedMmcDrive::Settings asked = dvd();
    asked.currentProfile = GetParam().profile;
    asked.hasMedium = GetParam().hasMedium;
    asked.copyrightProtection = GetParam().copyright;
    SimulatedMmcDrive* drive = drives.add(asked, "0:0:0:0", "/dev/sr0");
    drives.add(dvd(), "0:0:1:0", "/dev/sr1");
    open();
    component->SelectDevice(component->DeviceList().at(1));

    EXPECT_EQ(letters.copyrightProtection('D'), GetParam().expected);
    const Bytes sent = drive->receivedCommands().back();
    EXPECT_EQ(sent, (Bytes{0xAD, 0, 0, 0, 0, 0, 0, 0x01, 0, 8, 0, 0}));
    EXPECT_EQ(component->DriveLetter(), 'E'); // the current drive stays the search's
    EXPECT_EQ(letters.copyrightProtection('F'), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Discs, DriveProtection,
                         ::testing::Values(ProtectionCase{"Css", 0x10, true, 1, 1},
                                           ProtectionCase{"Plain", 0x10, true, 0, 0},
                                           ProtectionCase{"RecordedDvdR", 0x11, true, 0, 0},
                                           ProtectionCase{"CdRom", 0x08, true, 1, std::nullopt},
                                           ProtectionCase{"Empty", 0x10, false, 1, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveComponentTest, LetterTableForgetsTheDrivesOfAComponentGone)
{
    drives.add(dvd(), "0:0:0:0", "/dev/sr0");
    open();
    ASSERT_EQ(letters.copyrightProtection('D'), std::optional<std::uint8_t>(0));
    component.reset();
    EXPECT_EQ(letters.copyrightProtection('D'), std::nullopt);
    EXPECT_EQ(letters.resolve('D'), "");
}
