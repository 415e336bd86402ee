#pragma once

#include <optional>
#include <string>

namespace quorlin {

// What the command line asks of the program before anything else happens. Only the two
// questions a terminal user asks are answered; every other argument belongs to the running
// copy, which a later copy hands it to.
enum class CommandLineRequest {
    Run,
    Help,
    Version,
};

// --help (or -h) and --version, wherever they stand before a "--"; the first one given counts.
CommandLineRequest commandLineRequest(int argc, char** argv);

std::string helpText();
std::string versionText();

// Answers the command line before the application object: prints the help or the version, or
// says in one line that there is no display. Gives the exit status when the program must end
// here, nothing when it starts. Touches no display, no settings and no single-copy lock.
std::optional<int> answerBeforeStart(int argc, char** argv);

} // namespace quorlin
