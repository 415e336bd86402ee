#pragma once

#include <sys/types.h>

// Proportional set size (kB) of a process and all its descendants, from each one's
// /proc/<pid>/smaps_rollup: shared pages count once across the tree, so the sum is what the
// whole program (main process plus, say, its Qt WebEngine helpers) costs the machine.
long pssOfProcessTreeKb(pid_t root);

// How many processes the tree rooted at root holds (root included).
int processTreeSize(pid_t root);
