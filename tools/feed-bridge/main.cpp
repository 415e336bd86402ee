// quorlin-feed-bridge: the player's side of the video feed, answered from a PeerTube instance.
//   quorlin-feed-bridge --instance URL [--port N] [--log FILE] [--library DIR] [--codepage NAME]
//                       [--nsfw]
// URL is a PeerTube instance or a PeerTube search index. --nsfw lists videos marked sensitive
// too. Serves on 127.0.0.1 (--port 0 takes a free port) and prints the chosen address as the first
// line of output. The placeholder movie comes from the demo library (make-library.sh); the
// keyword's code page is the locale's unless --codepage names another.
#include "BridgeRoutes.h"
#include "DemoLibrary.h"
#include "Keyword.h"
#include "LoopbackService.h"
#include "Pages.h"

#include <cstdlib>
#include <curl/curl.h>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

constexpr char BridgeHelp[] =
    R"(Answers Quorlin Player's video feed on 127.0.0.1 from a PeerTube instance's public
API, so that the unchanged player searches and plays real videos.

  --instance URL     the PeerTube instance or search index (https://...)
  --port N           port to listen on (8765; 0 takes a free one)
  --log FILE         append one line per request to FILE
  --library DIR      the demo library, for the placeholder movie (the installed one,
                     else ./demo-library)
  --codepage NAME    the keyword's code page (the locale's)
  --nsfw             list videos marked sensitive too
  --help, --version  print this help or the version and exit

See quorlin-feed-bridge(1).
)";

} // namespace

int main(int argc, char** argv)
{
    // The one switch without a value; the named options take the rest.
    constexpr std::string_view sensitiveSwitch = "--nsfw";
    std::vector<char*> args;
    bool withSensitive = false;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && argv[i] == sensitiveSwitch)
            withSensitive = true;
        else
            args.push_back(argv[i]);
    }
    const NamedOptions options(static_cast<int>(args.size()), args.data(),
                               {"--instance", "--port", "--log", "--library", "--codepage"},
                               "quorlin-feed-bridge --instance URL [--port N] [--log FILE] "
                               "[--library DIR] [--codepage NAME] [--nsfw]",
                               BridgeHelp);
    std::string instance;
    std::string codePage;
    try {
        instance = instanceBase(options.value("--instance"));
        codePage = options.value("--codepage", localeCodePage());
        checkCodePage(codePage);
    } catch (const std::invalid_argument& error) {
        std::cerr << "quorlin-feed-bridge: " << error.what() << "\n";
        return 2;
    }
    const int port = std::atoi(options.value("--port", "8765").c_str());
    curl_global_init(CURL_GLOBAL_DEFAULT);

    LoopbackService service(options.value("--library", defaultLibrary()), options.value("--log"),
                            licencePage());
    if (!service.bind(port)) {
        std::cerr << "quorlin-feed-bridge: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    const BridgeRoutes routes(InstanceClient(instance), codePage, service.endpoint(),
                              withSensitive);
    return service.serve([&](const httplib::Request& request, httplib::Response& response) {
        routes.answer(request, response);
    })
               ? 0
               : 1;
}
