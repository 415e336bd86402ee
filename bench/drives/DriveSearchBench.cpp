// Cost of the disc page's drive search with N simulated drives: N-1 drives holding a CD-ROM
// (probed and passed over) and a finished DVD in the last one, so every drive is probed. The
// floor replays the very command blocks the search sent straight on fresh simulated drives,
// without the drive component or the search around them.
#include "DeviceProvider.h"
#include "MmcDriveComponent.h"
#include "ProgramSetup.h"
#include "SimulatedMmcDrive.h"
#include "disc/DiscCommands.h"
#include "disc/PlayerFrame.h"

#include <array>
#include <benchmark/benchmark.h>

using namespace quorlin;

namespace {

class AddressRecorder : public MediaPlayerControl, public PlaybackCommands
{
  public:
    QWidget* widget() override { return nullptr; }
    int playState() override { return Undefined; }
    void setURL(const QString& url) override { address = url; }
    PlaybackCommands& controls() override { return *this; }
    void play() override {}
    void pause() override {}

    QString address;
};

SimulatedMmcDrive::Settings driveSettings(bool holdsDvd)
{
    SimulatedMmcDrive::Settings settings;
    if (!holdsDvd)
        settings.currentProfile = 0x08; // CD-ROM: not a DVD, passed over
    return settings;
}

struct Rig
{
    std::vector<DriveCandidate> candidates;
    std::vector<SimulatedMmcDrive*> drives;
};

Rig makeRig(int driveCount)
{
    Rig rig;
    for (int i = 0; i < driveCount; ++i) {
        auto drive = std::make_unique<SimulatedMmcDrive>(driveSettings(i == driveCount - 1));
        rig.drives.push_back(drive.get());
        const std::string n = std::to_string(i);
        rig.candidates.push_back(
            {"0:0:" + n + ":0", "/dev/sr" + n, "/media/disc" + n, std::move(drive)});
    }
    return rig;
}

// One search as the window runs it: drive access opened, then the drive search. The drives
// live as long as the component that owns them.
struct SearchRun
{
    DriveLetters letters;
    Rig rig;
    std::unique_ptr<MmcDriveComponent> component;
    QString address;
};

std::unique_ptr<SearchRun> runSearch(int driveCount)
{
    auto run = std::make_unique<SearchRun>();
    run->rig = makeRig(driveCount);
    auto provider = [rig = &run->rig]() -> std::optional<std::vector<DriveCandidate>> {
        return std::move(rig->candidates);
    };
    run->component = std::make_unique<MmcDriveComponent>(run->letters, provider);
    run->component->setReadinessWaitMs(0);
    run->component->OpenDriveAccess(false, "");
    TPlayerFrame frame(std::make_unique<AddressRecorder>());
    StartOrResumeDisc(&frame, *run->component);
    run->address = static_cast<AddressRecorder&>(frame.Player()).address;
    return run;
}

void BM_DriveSearch(benchmark::State& state)
{
    const int driveCount = static_cast<int>(state.range(0));
    std::size_t commands = 0;
    for (auto _ : state) {
        auto run = runSearch(driveCount);
        benchmark::DoNotOptimize(run->address.data());
        commands = 0;
        for (const SimulatedMmcDrive* drive : run->rig.drives)
            commands += drive->receivedCommands().size();
    }
    state.counters["commands"] = static_cast<double>(commands);
}

// The floor: the same command blocks, issued straight to fresh simulated drives.
void BM_DriveSearchFloor(benchmark::State& state)
{
    const int driveCount = static_cast<int>(state.range(0));
    std::vector<std::vector<std::vector<std::uint8_t>>> sent;
    {
        auto run = runSearch(driveCount);
        for (const SimulatedMmcDrive* drive : run->rig.drives)
            sent.push_back(drive->receivedCommands());
    }
    std::array<std::uint8_t, 4096> buffer{};
    for (auto _ : state) {
        Rig rig = makeRig(driveCount);
        for (std::size_t i = 0; i < sent.size(); ++i)
            for (const auto& cdb : sent[i])
                benchmark::DoNotOptimize(rig.drives[i]->execute(cdb, buffer, 1000));
    }
}

BENCHMARK(BM_DriveSearch)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_DriveSearchFloor)->Arg(1)->Arg(4)->Arg(16);

} // namespace

int main(int argc, char** argv)
{
    // The player frame is a widget; nothing is shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = makeApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
