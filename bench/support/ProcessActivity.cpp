/*
 * Reads the CPU time and context switches of a process tree from /proc and turns two such readings
 * into rates. Each reading lists the tree afresh and holds running totals, so a caller takes one
 * before and one after a span and passes both with its length in seconds.
 */
#include "ProcessActivity.h"

#include "ProcessMemory.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace quorlin {

namespace {

// utime and stime, fields 14 and 15 of /proc/<pid>/stat, in clock ticks: the process's threads,
// the ended ones included.
double cpuSecondsOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // A process that has ended since the tree was listed adds nothing.
    if (!std::getline(stat, line))
        return 0;
    // The command name is in parentheses and may hold blanks; field 3 follows the last ')'.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // Skips the eleven fields 3 to 13, which leaves the stream at field 14.
    for (int i = 3; i < 14 && fields >> field; ++i) {
    }
    long user = 0, system = 0;
    fields >> user >> system;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

void addWakeUps(pid_t pid, std::map<pid_t, long>& byThread)
{
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    // With the error code, a task directory that cannot be opened gives an empty range, not an
    // exception.
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        long& switches = byThread[static_cast<pid_t>(std::stol(task.path().filename()))];
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                switches += std::stol(line.substr(line.find(':') + 1));
    }
}

} // namespace

TreeActivity treeActivity(pid_t root)
{
    TreeActivity activity;
    for (pid_t pid : processTree(root)) {
        activity.cpuSeconds += cpuSecondsOf(pid);
        addWakeUps(pid, activity.wakeUpsByThread);
    }
    return activity;
}

double cpuSecondsPerMinute(const TreeActivity& before, const TreeActivity& after, double seconds)
{
    // For example, 1.5 s of CPU time over 30 s gives 3 s per minute.
    return (after.cpuSeconds - before.cpuSeconds) * 60 / seconds;
}

double wakeUpsPerSecond(const TreeActivity& before, const TreeActivity& after, double seconds)
{
    long wakeUps = 0;
    for (const auto& [thread, switches] : after.wakeUpsByThread) {
        const auto earlier = before.wakeUpsByThread.find(thread);
        // A thread missing from the first reading counts from 0. One that went from 40 to 100 and
        // a new one at 5 make 65, over 10 s 6.5 per second.
        wakeUps += switches - (earlier == before.wakeUpsByThread.end() ? 0 : earlier->second);
    }
    return double(wakeUps) / seconds;
}

} // namespace quorlin
