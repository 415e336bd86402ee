// The memory of a running process tree now: PSS with each resident page divided among the
// processes of the tree only (what it costs running alone; the kernel's PSS without root).
//
//   tree-memory PID NAME
//   prints "NAME_mb value MB"
#include "BenchProgram.h"
#include "ProcessMemory.h"

#include <cstdlib>

using namespace quorlin;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tree-memory PID NAME\n");
        return 2;
    }
    long kb = 0;
    for (const ProcessPss& process : pssByProcess(static_cast<pid_t>(std::atol(argv[1]))))
        kb += process.pssWithinTreeKb;
    if (kb == 0) {
        std::fprintf(stderr, "tree-memory: process %s has gone\n", argv[1]);
        return 1;
    }
    printFigure(std::string(argv[2]) + "_mb", double(kb) / 1024, "MB");
    return 0;
}
