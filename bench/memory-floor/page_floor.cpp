// The floor of the program's idle memory: the maker's page in a Qt WebEngine view, set up as the
// program sets its engine up; built with QUORLIN_FLOOR_MPV_CORE, also libmpv opened and one
// player core made as the program's players make theirs, playing nothing. Traced for
// start-to-paint as the program is (QUORLIN_PERF_TRACE).
#include "FloorWindow.h"
#include "PerfTrace.h"
#include "ProgramSetup.h"

#ifdef QUORLIN_FLOOR_MPV_CORE
#include "mpv/MpvPlayer.h"

#include <cstdio>
#endif

using namespace quorlin;

int main(int argc, char* argv[])
{
    const auto app = makeApplication(argc, argv);
    FloorWindow window;
    PerfTrace::watchFirstPaint(&window);
    window.show();
#ifdef QUORLIN_FLOOR_MPV_CORE
    const auto player = MpvPlayer::create();
    if (!player) {
        std::fprintf(stderr, "page-mpv-floor: no mpv player core\n");
        return 1;
    }
#endif
    return QApplication::exec();
}
