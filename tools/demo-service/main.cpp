// quorlin-demo-service: the video service's side of every interface Quorlin Player uses,
// served on 127.0.0.1 from a library made by make-library.sh.
//   quorlin-demo-service [--port N] [--library DIR] [--log FILE] [--web-endpoint URL]
// --port 0 takes a free port. The chosen address is printed as the first line of output.
#include "Catalogue.h"
#include "LoopbackService.h"
#include "Pages.h"
#include "Routes.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    const NamedOptions options(
        argc, argv, {"--port", "--library", "--log", "--web-endpoint"},
        "quorlin-demo-service [--port N] [--library DIR] [--log FILE] [--web-endpoint URL]");
    const int port = std::atoi(options.value("--port", "8765").c_str());
    ServiceSettings settings{options.value("--library", "demo-library"),
                             options.value("--web-endpoint")};
    if (!std::filesystem::is_directory(settings.library + "/clips"))
        std::cerr << "quorlin-demo-service: no clips in " << settings.library
                  << " (run make-library.sh); serving the feed only\n";

    const std::string sample(catalogue().front().id);
    LoopbackService service(settings.library, options.value("--log"),
                            licencePage("/watch?v=" + sample));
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
