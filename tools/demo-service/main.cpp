// quorlin-demo-service: the video service's side of every interface Quorlin Player uses,
// served on 127.0.0.1 from a library made by make-library.sh.
//   quorlin-demo-service [--port N] [--library DIR] [--log FILE] [--web-endpoint URL]
// --port 0 takes a free port. The chosen address is printed as the first line of output.
#include "DemoLibrary.h"
#include "LoopbackService.h"
#include "Routes.h"

#include <cstdlib>
#include <iostream>

using namespace quorlin;

namespace {

constexpr char ServiceHelp[] =
    R"(Serves Quorlin Player's video feed, thumbnails, videos and the maker's page on
127.0.0.1, from a library of sample clips.

  --port N            port to listen on (8765; 0 takes a free one)
  --library DIR       the sample library (the installed one, else demo-library
                      beside the program, else ./demo-library)
  --log FILE          append one line per request to FILE
  --web-endpoint URL  start of every address in the answers (http://127.0.0.1:PORT)
  --help, --version   print this help or the version and exit

See quorlin-demo-service(1).
)";

} // namespace

int main(int argc, char** argv)
{
    const NamedOptions options(
        argc, argv, {"--port", "--library", "--log", "--web-endpoint"},
        "quorlin-demo-service [--port N] [--library DIR] [--log FILE] [--web-endpoint URL]",
        ServiceHelp);
    const int port = std::atoi(options.value("--port", "8765").c_str());
    ServiceSettings settings{options.value("--library", defaultLibrary()),
                             options.value("--web-endpoint")};
    warnWithoutClips("quorlin-demo-service", settings.library);
    LoopbackService service(settings.library, options.value("--log"), demoMakerPage());
    if (!service.bind(port)) {
        std::cerr << "quorlin-demo-service: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    if (settings.webEndpoint.empty())
        settings.webEndpoint = service.endpoint();
    return service.serve([&](const httplib::Request& request, httplib::Response& response) {
        answer(request, response, settings);
    })
               ? 0
               : 1;
}
