#pragma once

#include <map>
#include <sys/types.h>

namespace quorlin {

// What a process tree did: the CPU time all its processes used and how often each of their live
// threads was woken (each context switch, given up or taken).
struct TreeActivity
{
    double cpuSeconds = 0;
    std::map<pid_t, long> wakeUpsByThread; // by thread id, over the threads' lives
};

TreeActivity treeActivity(pid_t root);

// Per minute and per second of wall time between two readings of the same tree.
double cpuSecondsPerMinute(const TreeActivity& before, const TreeActivity& after, double seconds);
// Counted over the threads alive at the second reading: what a thread that ended meanwhile did
// is lost with it.
double wakeUpsPerSecond(const TreeActivity& before, const TreeActivity& after, double seconds);

} // namespace quorlin
