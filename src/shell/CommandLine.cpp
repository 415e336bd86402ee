/*
 * Settles what can be answered before the application starts: help, version, or the reason there
 * is no display. answerBeforeStart takes the request from commandLineRequest, prints the matching
 * text to stdout, and for an ordinary run asks whether a display is available. An empty optional
 * means the start goes on; a number means it ends here with that status.
 */
#include "CommandLine.h"

#include "DisplayPlatform.h"
#include "ServiceEndpoints.h"
#include "VideoSourceChoice.h"
#include "identity/ProgramIdentity.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace quorlin {

namespace {

constexpr int NoDisplayStatus = 1;

// One line of the help's list of variables, the meanings in one column.
std::string variableLine(std::string_view name, std::string_view meaning)
{
    constexpr std::size_t nameColumn = 23;
    std::string line = "  " + std::string(name);
    // Pads to column 25, the two leading blanks plus 23. A name of 8 characters makes a line of 10
    // and gets 15 blanks; one of 30 makes 32 and still gets one. An empty name gives 25 blanks,
    // which lines up continuation lines under the meaning above.
    line.resize(std::max(line.size() + 1, nameColumn + 2), ' ');
    return line + std::string(meaning) + "\n";
}

// An endpoint left empty at build time is the player's own bridge's.
std::string orOwnBridge(const std::string& builtIn)
{
    return builtIn.empty() ? "the player's own feed bridge" : builtIn;
}

} // namespace

CommandLineRequest commandLineRequest(int argc, char** argv)
{
    // Starts after argv[0]. The first option found decides, so "--version --help" asks for the
    // version, and nothing after "--" counts.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--")
            break;
        if (argument == "--help" || argument == "-h")
            return CommandLineRequest::Help;
        if (argument == "--version")
            return CommandLineRequest::Version;
    }
    return CommandLineRequest::Run;
}

std::string helpText()
{
    const ServiceEndpoints builtIn = ServiceEndpoints::builtIn();
    // The chain starts from a std::string because two bare literals cannot be added.
    return std::string("Usage: ") + ProgramName +
           " [--help | --version]\n"
           "\n"
           "A video player that lives in a side bar docked to the left or right screen edge:\n"
           "it plays the video DVD in the drive and searches a video service's feed.\n"
           "One copy runs per executable file; starting it again brings that copy to the front\n"
           "and hands it the arguments, which it ignores.\n"
           "\n"
           "  -h, --help   print this help and exit\n"
           "  --version    print the version and exit\n"
           "\n"
           "Environment:\n" +
           variableLine(FeedEndpointVariable, "scheme and host of the search feed server (" +
                                                  orOwnBridge(builtIn.feedEndpoint) + ")") +
           variableLine(WebEndpointVariable, "scheme and host of the video web site (" +
                                                 orOwnBridge(builtIn.webEndpoint) + ")") +
           variableLine(MakerHostVariable,
                        "host of the maker's web site (" + orOwnBridge(builtIn.makerHost) + ")") +
           variableLine(SourceVariable, "where the player's own feed bridge finds videos:") +
           variableLine("", "federation (the PeerTube federation through Sepia Search),") +
           variableLine("", "demo (the bundled demo videos) or an instance's address;") +
           variableLine("", "wins over the choice on the Config page") +
           "  DISPLAY, WAYLAND_DISPLAY  the desktop's display\n"
           "\n"
           "The theme and the screen edge are kept in config.xml beside the executable when\n"
           "that folder is writable, otherwise in $XDG_CONFIG_HOME/" +
           SettingsFolderName +
           "/.\n"
           "See " +
           ProgramName + "(1).\n";
}

std::string versionText()
{
    return std::string(ProgramName) + " " + QUORLIN_VERSION + "\n";
}

std::optional<int> answerBeforeStart(int argc, char** argv)
{
    // Help and version come before the display check, so both work on a console without a desktop
    // and return 0.
    switch (commandLineRequest(argc, argv)) {
    case CommandLineRequest::Help:
        std::fputs(helpText().c_str(), stdout);
        return 0;
    case CommandLineRequest::Version:
        std::fputs(versionText().c_str(), stdout);
        return 0;
    case CommandLineRequest::Run:
        break;
    }
    const QString noDisplay = whyThereIsNoDisplay(DisplayEnvironment::read(argc, argv));
    if (noDisplay.isEmpty())
        return std::nullopt;
    // The reason goes to stderr, which leaves stdout to the texts the user asked for.
    std::fprintf(stderr, "%s\n", qPrintable(noDisplay));
    return NoDisplayStatus;
}

} // namespace quorlin
