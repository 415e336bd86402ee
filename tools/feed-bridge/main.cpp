// quorlin-feed-bridge: the player's side of the video feed, answered from a PeerTube instance.
//   quorlin-feed-bridge --instance URL [--port N] [--log FILE] [--library DIR] [--codepage NAME]
// Serves on 127.0.0.1 (--port 0 takes a free port) and prints the chosen address as the first
// line of output. The placeholder movie comes from the demo library (make-library.sh); the
// keyword's code page is the locale's unless --codepage names another.
#include "BridgeRoutes.h"
#include "Keyword.h"
#include "LoopbackService.h"
#include "Pages.h"

#include <cstdlib>
#include <curl/curl.h>
#include <iostream>

int main(int argc, char** argv)
{
    const NamedOptions options(argc, argv,
                               {"--instance", "--port", "--log", "--library", "--codepage"},
                               "quorlin-feed-bridge --instance URL [--port N] [--log FILE] "
                               "[--library DIR] [--codepage NAME]");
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

    LoopbackService service(options.value("--library", "demo-library"), options.value("--log"),
                            licencePage());
    if (!service.bind(port)) {
        std::cerr << "quorlin-feed-bridge: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    const BridgeRoutes routes(InstanceClient(instance), codePage, service.endpoint());
    return service.serve([&](const httplib::Request& request, httplib::Response& response) {
        routes.answer(request, response);
    })
               ? 0
               : 1;
}
