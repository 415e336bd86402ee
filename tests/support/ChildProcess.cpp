/*
 * Runs test code in a separate process by one of two routes and turns a bad end into a failed
 * test. The first forks, runs a function in the child, reads its text until the pipe closes and
 * then reaps it. The second starts this executable afresh on one test and returns at once; the
 * caller passes the process id on to a wait that polls until the child ends or its time is up.
 */
#include "ChildProcess.h"

#include <csignal>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quorlin {

std::string textFromChild(const std::function<std::string()>& body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        const std::string text = body();
        const bool sent = ::write(channel[1], text.data(), text.size()) >= 0;
        // _exit skips the exit handlers and buffered output that the child inherited from the test
        // runner.
        _exit(sent ? 0 : 4);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[512];
    // Read before waitpid: a child whose text overfills the pipe would otherwise block forever.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child failed: " << status;
    return text;
}

pid_t spawnTestOfThisProgram(const std::string& test, const std::vector<std::string>& variables)
{
    std::vector<std::string> environment = variables;
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    // Points into the strings of environment, which must therefore be complete by now.
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + test;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
    pid_t child = -1;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    return child;
}

bool childEndsWell(pid_t child, std::chrono::seconds bound)
{
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + bound;
    while (::waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "the child was still running";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace quorlin
