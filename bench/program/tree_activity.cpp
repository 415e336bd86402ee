// Watches a running process tree for a while and prints what it did meanwhile: the CPU time of
// all its processes per minute, and how often their threads were woken per second.
//
//   tree-activity PID SECONDS NAME
//   prints "NAME_cpu_s_per_min value s" and "NAME_wakeups_per_s value /s"
#include "BenchProgram.h"
#include "ProcessActivity.h"

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace quorlin;

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: tree-activity PID SECONDS NAME\n");
        return 2;
    }
    const pid_t root = static_cast<pid_t>(std::atol(argv[1]));
    const double seconds = std::atof(argv[2]);
    const std::string name = argv[3];
    const TreeActivity before = treeActivity(root);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const TreeActivity after = treeActivity(root);
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (after.cpuSeconds == 0) {
        std::fprintf(stderr, "tree-activity: process %ld has gone\n", long(root));
        return 1;
    }
    printFigure(name + "_cpu_s_per_min", cpuSecondsPerMinute(before, after, elapsed), "s");
    printFigure(name + "_wakeups_per_s", wakeUpsPerSecond(before, after, elapsed), "/s");
    return 0;
}
