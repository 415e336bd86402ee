// The drive search of the disc page over the real drive component and its SCSI commands,
// with simulated MMC drives behind the transport seam.
#include "DeviceProvider.h"
#include "MmcDriveComponent.h"
#include "SimulatedMmcDrive.h"
#include "disc/DiscCommands.h"
#include "disc/PlayerFrame.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

using namespace quorlin;

namespace {

constexpr std::uint8_t TestUnitReadyOpcode = 0x00;

class AddressRecorder : public MediaPlayerControl, public PlaybackCommands
{
  public:
    QWidget* widget() override { return nullptr; }
    int playState() override { return Undefined; }
    void setURL(const QString& url) override { address = url; }
    PlaybackCommands& controls() override { return *this; }
    void play() override { ++plays; }
    void pause() override {}

    QString address;
    int plays = 0;
};

class DriveSearch : public testing::Test
{
  protected:
    // Adds a simulated drive; the pointer stays valid while the component lives.
    void addDrive(SimulatedMmcDrive::Settings settings)
    {
        auto drive = std::make_unique<SimulatedMmcDrive>(std::move(settings));
        drives.push_back(drive.get());
        const std::string location = "0:0:" + std::to_string(drives.size()) + ":0";
        candidates.push_back({location, "/dev/sr" + std::to_string(drives.size() - 1),
                              "/media/disc" + std::to_string(drives.size() - 1), std::move(drive)});
    }

    // Starts drive access as the window does, then runs the search; returns the address.
    QString search()
    {
        start();
        return visit();
    }

    void start()
    {
        auto provider = [this]() -> std::optional<std::vector<DriveCandidate>> {
            return std::move(candidates);
        };
        component = std::make_unique<MmcDriveComponent>(letters, provider);
        component->setReadinessWaitMs(10);
        component->OpenDriveAccess(false, "");
    }

    // The DVD page about to become active; returns the address handed to the player.
    QString visit()
    {
        auto player = std::make_unique<AddressRecorder>();
        AddressRecorder* recorder = player.get();
        TPlayerFrame frame(std::move(player));
        StartOrResumeDisc(&frame, *component);
        EXPECT_EQ(recorder->plays, 1);
        return recorder->address;
    }

    DriveLetters letters;
    std::vector<DriveCandidate> candidates;
    std::vector<SimulatedMmcDrive*> drives;
    std::unique_ptr<MmcDriveComponent> component;
};

SimulatedMmcDrive::Settings finishedDvd()
{
    return {};
}

TEST_F(DriveSearch, DriveWithoutMediumIsLeftAfterItsWaitForTheFinishedDvd)
{
    SimulatedMmcDrive::Settings empty;
    empty.hasMedium = false;
    addDrive(empty);
    addDrive(finishedDvd());
    EXPECT_EQ(search(), QStringLiteral("E:\\VIDEO_TS\\VIDEO_TS.IFO"));
    EXPECT_EQ(letters.resolve('E'), "/media/disc1");
}

TEST_F(DriveSearch, FirstFinishedDvdWinsAndTheSecondIsNotProbed)
{
    addDrive(finishedDvd());
    addDrive(finishedDvd());
    EXPECT_EQ(search(), QStringLiteral("D:\\VIDEO_TS\\VIDEO_TS.IFO"));
    EXPECT_EQ(drives[1]->countOf(TestUnitReadyOpcode), 0);
}

TEST_F(DriveSearch, ExcludedMediaAndStatusesAreNotChosen)
{
    const std::vector<std::pair<std::optional<std::uint16_t>, int>> excluded = {
        {0x11, 1}, // DVD-R still open
        {0x12, 3}, // DVD-RAM, randomly writable
        {0x08, 2}, // CD-ROM
        {0x20, 2}, // DDCD-ROM
        {0x15, 2}, // DVD-R dual layer: not in the table
        {0x2A, 2}, // DVD+RW dual layer: not in the table
        {std::nullopt, 2},
    };
    for (const auto& [profile, status] : excluded) {
        SimulatedMmcDrive::Settings settings;
        settings.currentProfile = profile;
        settings.discStatus = status;
        addDrive(settings);
    }
    // None qualifies: the last drive selected gives its letter all the same.
    EXPECT_EQ(search(), QStringLiteral("J:\\VIDEO_TS\\VIDEO_TS.IFO"));
}

// The drive reports the disc change (unit attentions) to the first commands after it; the search
// must still take the disc on the first visit after it went in.
TEST_F(DriveSearch, DiscPutInAfterStartIsTakenOnTheNextVisit)
{
    QTemporaryDir root;
    const std::string disc = root.filePath(QStringLiteral("disc")).toStdString();
    SimulatedMmcDrive::Settings changing;
    changing.mediumFolder = disc;
    addDrive(changing);
    addDrive(finishedDvd());
    start();
    EXPECT_EQ(visit(), QStringLiteral("E:\\VIDEO_TS\\VIDEO_TS.IFO"));

    std::vector<std::string> failures;
    const std::string prefix = component->DeviceList().front() + ": command ";
    component->setDebugHandler([&](const std::string& message) {
        if (message.starts_with(prefix))
            failures.push_back(message.substr(prefix.size()));
    });
    // As QEMU's scsi-cd answers once a disc went in: "no medium", then "medium may have changed",
    // each a unit attention, to TEST UNIT READY and READ DISC INFORMATION.
    std::filesystem::create_directory(disc);
    EXPECT_EQ(visit(), QStringLiteral("D:\\VIDEO_TS\\VIDEO_TS.IFO"));
    EXPECT_EQ(failures, (std::vector<std::string>{"00 check condition 06/3A/00",
                                                  "51 check condition 06/28/00"}));

    // And once it went out: a unit attention, then "no medium" as such.
    failures.clear();
    std::filesystem::remove(disc);
    EXPECT_EQ(visit(), QStringLiteral("E:\\VIDEO_TS\\VIDEO_TS.IFO"));
    ASSERT_GE(failures.size(), 2u);
    EXPECT_EQ(
        std::vector(failures.begin(), failures.begin() + 2),
        (std::vector<std::string>{"00 check condition 06/3A/00", "51 check condition 02/3A/00"}));
}

TEST_F(DriveSearch, NoDrivesGiveANonLetter)
{
    const QString address = search();
    ASSERT_EQ(address.size(), 24);
    EXPECT_FALSE(address[0].isLetter());
    EXPECT_TRUE(address.endsWith(QStringLiteral(":\\VIDEO_TS\\VIDEO_TS.IFO")));
}

} // namespace
