/*
 * Checks which request a command line amounts to, by turning each table row into an argc/argv pair
 * and comparing the answer. Only exact spellings count, the first of two matching options wins,
 * and nothing after "--" is looked at.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace quorlin;

namespace {

CommandLineRequest requestOf(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "quorlin-player");
    // The pointers are gathered only after the insertion above, which may move the strings. They
    // point into the by-value parameter, so they stay valid until the call returns.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    return commandLineRequest(int(argv.size()), argv.data());
}

struct RequestCase
{
    std::vector<std::string> arguments;
    CommandLineRequest request;
};

TEST(CommandLine, AnswersHelpAndVersionAndLeavesEveryOtherArgumentToTheRunningCopy)
{
    const RequestCase cases[] = {
        {{}, CommandLineRequest::Run},
        {{"--help"}, CommandLineRequest::Help},
        {{"-h"}, CommandLineRequest::Help},
        {{"--version"}, CommandLineRequest::Version},
        {{"movie.webm", "--version"}, CommandLineRequest::Version},
        {{"--version", "--help"}, CommandLineRequest::Version},
        {{"--", "--help"}, CommandLineRequest::Run},
        {{"--helpful"}, CommandLineRequest::Run},
        {{"-help"}, CommandLineRequest::Run},
        {{"-platform", "offscreen", "some", "words"}, CommandLineRequest::Run},
    };
    for (const RequestCase& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += argument + " ";
        EXPECT_EQ(requestOf(c.arguments), c.request) << shown;
    }
}

} // namespace
