#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quorlin {

// Runs body in a forked child and gives back the text it returned, sent over a pipe. For tests
// that must change what only a whole process can (user id, resource limits) without touching
// the test runner. A child that does not end normally with status 0 fails the current test.
std::string textFromChild(const std::function<std::string()>& body);

// Starts this test program again as a child that runs only the named test ("Suite.Name",
// disabled ones included), with the given "NAME=value" variables before this process's own.
// The child's process id; the caller waits for it.
pid_t spawnTestOfThisProgram(const std::string& test, const std::vector<std::string>& variables);

// Waits for the child (of spawnTestOfThisProgram) to end; whether it ended normally with status
// 0. A child still running after the bound, a liveness bound only, is killed and fails the test.
bool childEndsWell(pid_t child, std::chrono::seconds bound);

} // namespace quorlin
