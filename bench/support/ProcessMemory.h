#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace quorlin {

// Proportional set size (kB) of a process and all its descendants, from each one's
// /proc/<pid>/smaps_rollup: shared pages count once across the tree, so the sum is what the
// whole program (main process plus, say, its Qt WebEngine helpers) costs the machine.
long pssOfProcessTreeKb(pid_t root);

// The process ids of the tree rooted at root, root first, every parent before its children.
std::vector<pid_t> processTree(pid_t root);

// How many processes the tree rooted at root holds (root included).
int processTreeSize(pid_t root);

// One process of a tree and its share of the tree's memory.
struct ProcessPss
{
    pid_t pid;
    // "program" for the root; for a Qt WebEngine helper its --type (zygote, renderer,
    // gpu-process, utility), a zygote started without a sandbox of its own being
    // "zygote-unsandboxed"; a child of the zygote (which keeps the zygote's command line) is a
    // "renderer", one of the unsandboxed zygote a "zygote-child"; with the sandbox on, the
    // zygote started is "zygote-init" (a PID namespace's init) and its child, which forks the
    // renderers, the "zygote"; otherwise the command name.
    std::string role;
    long pssKb;           // the kernel's PSS: shared pages divided among every process mapping them
    long pssWithinTreeKb; // shared pages divided among the processes of the tree only
};

// Every process of the tree, the root first, then in the order they were found. Besides the
// kernel's PSS (which drops when other programs on the machine map the same libraries), the PSS
// counted within the tree: each resident page (from /proc/<pid>/pagemap) divided among the
// processes of the tree that map it, what the program costs when it runs alone. Where the page
// frames cannot be read (an unprivileged user) both are the kernel's.
std::vector<ProcessPss> pssByProcess(pid_t root);

// The kernel's PSS of all the processes.
long totalPssKb(const std::vector<ProcessPss>& processes);

// Whether a process of the tree has the role (see ProcessPss), without reading any memory
// figure: cheap enough to ask while waiting for a helper to come up.
bool treeHasRole(pid_t root, const std::string& role);

// "<prefix>_within_tree_mb" (the tree's total counted within the tree), then one
// "<prefix>_<role>_mb value MB" line of kernel PSS per process; roles that occur more than once
// get a number from the second on (renderer, renderer_2, ...). prefix names the moment.
std::string pssByProcessLines(const std::vector<ProcessPss>& processes, const std::string& prefix);

} // namespace quorlin
