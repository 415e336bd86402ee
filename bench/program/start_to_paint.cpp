// Starts a program with QUORLIN_PERF_TRACE set, waits for its "first-paint" line and prints the
// milliseconds from just before the start to that paint. With --settle MS it then lets the
// program run that long and prints the memory of its whole process tree (PSS, MB), the number
// of processes in it and the PSS of each process. The program is then ended with SIGTERM.
//
// TRACEFILE "-" is for a program that writes no trace (a peer): the memory is then taken MS
// after the start, and there is no start_ms.
//
//   start-to-paint [--settle MS] TRACEFILE PROGRAM [ARGS...]
//   prints "name value unit" lines: start_ms; with --settle also memory_start_mb,
//   memory_start_processes and memory_start_<role>_mb per process (program, zygote, ...)
#include "ProcessMemory.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace quorlin;

namespace {

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::optional<long long> firstPaint(const char* traceFile)
{
    std::ifstream trace(traceFile);
    std::string event;
    long long nanoseconds = 0;
    while (trace >> event >> nanoseconds)
        if (event == "first-paint")
            return nanoseconds;
    return std::nullopt;
}

void stop(pid_t child)
{
    kill(child, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char* argv[])
{
    int first = 1;
    int settleMs = -1;
    if (argc > 2 && std::strcmp(argv[1], "--settle") == 0) {
        settleMs = std::atoi(argv[2]);
        first = 3;
    }
    if (argc - first < 2) {
        std::fprintf(stderr, "usage: start-to-paint [--settle MS] TRACEFILE PROGRAM [ARGS...]\n");
        return 2;
    }
    const char* traceFile = argv[first];
    const bool traced = std::strcmp(traceFile, "-") != 0;
    if (traced) {
        std::remove(traceFile);
        setenv("QUORLIN_PERF_TRACE", traceFile, 1);
    } else if (settleMs < 0) {
        std::fprintf(stderr, "start-to-paint: without a trace only --settle is measured\n");
        return 2;
    }

    const long long start = monotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[first + 1], argv + first + 1);
        std::perror("start-to-paint: exec");
        _exit(127);
    }
    std::optional<long long> paint;
    while (traced && !(paint = firstPaint(traceFile))) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "start-to-paint: the program ended before painting\n");
            return 1;
        }
        if (monotonicNanoseconds() - start > 60'000'000'000LL) {
            std::fprintf(stderr, "start-to-paint: no paint within 60 s\n");
            stop(child);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (paint)
        std::printf("start_ms %.2f ms\n", static_cast<double>(*paint - start) / 1e6);
    if (settleMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "start-to-paint: the program ended before it was measured\n");
            return 1;
        }
        const std::vector<ProcessPss> processes = pssByProcess(child);
        std::printf("memory_start_mb %.1f MB\nmemory_start_processes %zu processes\n%s",
                    static_cast<double>(totalPssKb(processes)) / 1024, processes.size(),
                    pssByProcessLines(processes, "memory_start").c_str());
    }
    stop(child);
    return 0;
}
