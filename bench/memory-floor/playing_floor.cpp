// The floor of the program's memory while a video plays: the maker's page as page_floor shows it
// and, where the program's video pane sits, the player's own video widget on a player core made
// as the program's players make theirs, playing a clip. Measured as player_bench measures the
// program: the clip opened N times, the PSS of this process and its helpers sampled six times,
// 250 ms apart, after each first frame; the peak is printed.
//
//   playing-floor --play URL [--runs N]
//   prints "name value unit" lines: memory_playing_floor_mb, memory_playing_floor_processes and
//   memory_playing_floor_<role>_mb per process
#include "BenchProgram.h"
#include "EventLoop.h"
#include "FloorWindow.h"
#include "ProcessMemory.h"
#include "ProgramSetup.h"
#include "mpv/MpvPlayer.h"
#include "mpv/MpvVideoWidget.h"

#include <cstdio>
#include <unistd.h>

using namespace quorlin;

int main(int argc, char* argv[])
{
    // No sound device is needed, as for player_bench.
    if (qEnvironmentVariableIsEmpty("QUORLIN_MPV_AO"))
        qputenv("QUORLIN_MPV_AO", "null");
    const auto app = makeApplication(argc, argv);
    const BenchOptions options(argc, argv);
    const QByteArray url = QByteArray::fromStdString(options.text("--play"));
    if (url.isEmpty()) {
        std::fprintf(stderr, "usage: playing-floor --play URL [--runs N]\n");
        return 2;
    }
    FloorWindow window;
    std::unique_ptr<MpvPlayer> player = MpvPlayer::create();
    if (!player || !player->rendersVideo()) {
        std::fprintf(stderr, "playing-floor: no mpv player core drawing pictures\n");
        return 1;
    }
    // As the movie pane sets it: a clip that ends keeps its last picture.
    player->setFlag("keep-open", true);
    MpvVideoWidget* video = new MpvVideoWidget(*player);
    window.addBelowPage(video);
    bool drawn = false;
    QObject::connect(video, &MpvVideoWidget::frameDrawn, video, [&drawn] { drawn = true; });
    window.show();
    // Idle first, as the program is before its "Player" click: page and renderer up.
    const auto rendererUp = [] { return treeHasRole(getpid(), "renderer"); };
    if (!runEventsUntil([&] { return window.pageLoaded() && video->isRendering() && rendererUp(); },
                        20000)) {
        std::fprintf(stderr, "playing-floor: the page or the video widget did not come up\n");
        return 1;
    }
    settle(2000);

    std::vector<ProcessPss> peak;
    for (int run = 0; run < options.runs(7); ++run) {
        drawn = false;
        player->command({"loadfile", url, "replace"});
        player->setFlag("pause", false);
        if (!runEventsUntil([&drawn] { return drawn; }, 20000)) {
            std::fprintf(stderr, "playing-floor: no frame drawn within 20 seconds\n");
            return 1;
        }
        for (int i = 0; i < 6; ++i, settle(250)) {
            std::vector<ProcessPss> now = pssByProcess(getpid());
            if (totalPssKb(now) > totalPssKb(peak))
                peak = std::move(now);
        }
    }
    printFigure("memory_playing_floor_mb", static_cast<double>(totalPssKb(peak)) / 1024, "MB");
    printFigure("memory_playing_floor_processes", static_cast<double>(peak.size()), "processes");
    std::fputs(pssByProcessLines(peak, "memory_playing_floor").c_str(), stdout);
    releasePlayer(player, video);
    return 0;
}
