// quorlin-feed-bridge: the player's side of the video feed, answered from the PeerTube
// federation, one PeerTube instance or search index, or the bundled demo library.
//   quorlin-feed-bridge [--source federation|demo|URL] [--listen-fd N | --port N] [--log FILE]
//                       [--library DIR] [--codepage NAME] [--nsfw] [--check]
// Serves on 127.0.0.1, or on the listening socket the parent handed over, and prints the address
// as the first line of output. --check asks the source once and says whether it answers as
// PeerTube does. The placeholder movie comes from the demo library (make-library.sh); the
// keyword's code page is the locale's unless --codepage names another.
#include "BridgeError.h"
#include "BridgeRoutes.h"
#include "DemoLibrary.h"
#include "Keyword.h"
#include "LoopbackService.h"
#include "Pages.h"
#include "PlayerOnly.h"
#include "Routes.h"

#include <charconv>
#include <cstdlib>
#include <curl/curl.h>
#include <iostream>
#include <malloc.h>
#include <set>
#include <string_view>
#include <vector>

using namespace quorlin;

namespace {

constexpr char ProgramName[] = "quorlin-feed-bridge";
// The source names the player passes on, as users choose them.
constexpr std::string_view FederationSource = "federation";
constexpr std::string_view DemoSource = "demo";
// The search index PeerTube's developers run over the whole federation (Sepia Search).
constexpr char FederationIndex[] = "https://sepiasearch.org";

// What --check searches for: any word will do, the answer's shape is what counts.
constexpr std::string_view CheckKeyword = "video";
constexpr char CheckPassed[] = "ok";
constexpr int MappedAnswerBytes = 256 * 1024;

constexpr char Usage[] = "quorlin-feed-bridge [--source federation|demo|URL] "
                         "[--listen-fd N | --port N] [--log FILE] [--library DIR] "
                         "[--codepage NAME] [--nsfw] [--check]";

constexpr char BridgeHelp[] =
    R"(Answers Quorlin Player's video feed on 127.0.0.1 from PeerTube's public API, so that
the unchanged player searches and plays real videos, or from the bundled demo library.

  --source SOURCE    where the videos come from:
                       federation  the whole PeerTube federation through the search
                                   index https://sepiasearch.org (the default)
                       demo        the bundled demo library, offline
                       URL         a PeerTube instance or search index (https://...)
  --instance URL     the same as --source URL
  --listen-fd N      serve on the listening socket N handed over by the parent
                     (bound to 127.0.0.1); --port is not used then
  --port N           port to listen on (8765; 0 takes a free one)
  --log FILE         append one line per request to FILE
  --library DIR      the demo library: the demo source's videos and the placeholder
                     movie (the installed one, else demo-library beside the program,
                     else ./demo-library)
  --codepage NAME    the keyword's code page (the locale's)
  --nsfw             list videos marked sensitive too
  --check            ask the source once as a search would, print "ok" (status 0) or
                     why it does not answer as PeerTube does (status 1), and exit;
                     federation and demo are not asked
  --help, --version  print this help or the version and exit

See quorlin-feed-bridge(1).
)";

[[noreturn]] void refuse(const std::string& reason)
{
    std::cerr << ProgramName << ": " << reason << "\n";
    std::exit(2);
}

// The instance's base address for a source other than the demo library.
std::string sourceBase(const std::string& source)
{
    if (source == FederationSource)
        return FederationIndex;
    if (!source.starts_with("http://") && !source.starts_with("https://"))
        refuse("the source must be federation, demo or an http(s) address, not \"" + source + "\"");
    try {
        return instanceBase(source);
    } catch (const std::invalid_argument& error) {
        refuse(error.what());
    }
}

int listeningDescriptor(const std::string& text)
{
    int descriptor = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), descriptor);
    if (error != std::errc() || end != text.data() + text.size() || descriptor < 0)
        refuse("--listen-fd needs a descriptor number, not \"" + text + "\"");
    return descriptor;
}

// One search as the feed asks it, with the reason a user can read when it fails.
int check(const std::string& base)
{
    try {
        searchInstance(InstanceClient(base), CheckKeyword, 0, 1, false);
    } catch (const BridgeError& error) {
        std::cout << error.what() << std::endl;
        return 1;
    }
    std::cout << CheckPassed << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The switches without a value; the named options take the rest.
    const std::set<std::string_view> switchNames = {"--nsfw", "--check"};
    std::set<std::string_view> switches;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && switchNames.contains(argv[i]))
            switches.insert(argv[i]);
        else
            args.push_back(argv[i]);
    }
    const NamedOptions options(
        static_cast<int>(args.size()), args.data(),
        {"--source", "--instance", "--listen-fd", "--port", "--log", "--library", "--codepage"},
        Usage, BridgeHelp);
    const std::string source = options.value("--source");
    const std::string instance = options.value("--instance");
    if (!source.empty() && !instance.empty() && source != instance)
        refuse("--source and --instance name two sources; give one");
    const std::string chosen = !source.empty()     ? source
                               : !instance.empty() ? instance
                                                   : std::string(FederationSource);
    const bool demo = chosen == DemoSource;
    const std::string base = demo ? std::string() : sourceBase(chosen);
    const std::string codePage = options.value("--codepage", localeCodePage());
    try {
        checkCodePage(codePage);
    } catch (const std::invalid_argument& error) {
        refuse(error.what());
    }
    const std::string listenFd = options.value("--listen-fd");
    const int descriptor = listenFd.empty() ? -1 : listeningDescriptor(listenFd);

    // Answers of up to 2 MiB are read on many threads in turn: held in mapped memory, each goes
    // back to the system when freed, where glibc's rising threshold would keep them in every
    // thread's arena.
    mallopt(M_MMAP_THRESHOLD, MappedAnswerBytes);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    if (switches.contains("--check")) {
        if (demo || chosen == FederationSource) {
            std::cout << CheckPassed << std::endl;
            return 0;
        }
        return check(base);
    }

    const std::string library = options.value("--library", defaultLibrary());
    if (demo)
        warnWithoutClips(ProgramName, library);
    LoopbackService service(library, options.value("--log"),
                            demo ? demoMakerPage() : licencePage());
    if (descriptor >= 0) {
        std::string failure;
        if (!service.adopt(descriptor, failure)) {
            std::cerr << ProgramName << ": cannot serve on descriptor " << descriptor << ": "
                      << failure << "\n";
            return 1;
        }
    } else {
        const int port = std::atoi(options.value("--port", "8765").c_str());
        if (!service.bind(port)) {
            std::cerr << ProgramName << ": cannot listen on 127.0.0.1:" << port << "\n";
            return 1;
        }
    }
    const std::string endpoint = service.endpoint();
    service.refuseWhen(
        [&](const httplib::Request& request) { return foreignRequest(request, endpoint); });
    if (demo) {
        const ServiceSettings settings{library, service.endpoint()};
        return service.serve([&](const httplib::Request& request, httplib::Response& response) {
            answer(request, response, settings);
        })
                   ? 0
                   : 1;
    }
    const BridgeRoutes routes(InstanceClient(base), codePage, service.endpoint(),
                              switches.contains("--nsfw"));
    return service.serve([&](const httplib::Request& request, httplib::Response& response) {
        routes.answer(request, response);
    })
               ? 0
               : 1;
}
