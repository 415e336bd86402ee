// quorlin-demo-service: the video service's side of every interface Quorlin Player uses,
// served on 127.0.0.1 from a library made by make-library.sh.
//   quorlin-demo-service [--port N] [--library DIR] [--log FILE] [--web-endpoint URL]
// --port 0 takes a free port. The chosen address is printed as the first line of output.
#include "RequestLog.h"
#include "Routes.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

struct Options
{
    int port = 8765;
    std::string library = "demo-library";
    std::string log;
    std::string webEndpoint;
};

[[noreturn]] void usage()
{
    std::cerr << "usage: quorlin-demo-service [--port N] [--library DIR] [--log FILE] "
                 "[--web-endpoint URL]\n";
    std::exit(2);
}

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            usage();
        const std::string value = argv[++i];
        if (name == "--port")
            options.port = std::atoi(value.c_str());
        else if (name == "--library")
            options.library = value;
        else if (name == "--log")
            options.log = value;
        else if (name == "--web-endpoint")
            options.webEndpoint = value;
        else
            usage();
    }
    return options;
}

std::vector<std::pair<std::string, std::string>> loggedHeaders(const httplib::Request& request)
{
    std::vector<std::pair<std::string, std::string>> headers;
    for (const char* name : RequestLog::headerNames) {
        if (request.has_header(name))
            headers.emplace_back(name, request.get_header_value(name));
    }
    return headers;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parseOptions(argc, argv);
    if (!std::filesystem::is_directory(options.library + "/clips"))
        std::cerr << "quorlin-demo-service: no clips in " << options.library
                  << " (run make-library.sh); serving the feed only\n";
    std::unique_ptr<RequestLog> log;
    if (!options.log.empty())
        log = std::make_unique<RequestLog>(options.log);

    httplib::Server server;
    server.set_pre_routing_handler([&](const httplib::Request& request, httplib::Response&) {
        if (log)
            log->write(request.target, request.method, loggedHeaders(request));
        return httplib::Server::HandlerResponse::Unhandled;
    });
    ServiceSettings settings{options.library, options.webEndpoint};
    server.Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
        answer(request, response, settings);
    });

    int port = options.port;
    if (port == 0)
        port = server.bind_to_any_port("127.0.0.1");
    else if (!server.bind_to_port("127.0.0.1", port))
        port = -1;
    if (port < 0) {
        std::cerr << "quorlin-demo-service: cannot listen on 127.0.0.1:" << options.port << "\n";
        return 1;
    }
    if (settings.webEndpoint.empty())
        settings.webEndpoint = "http://127.0.0.1:" + std::to_string(port);
    std::cout << "listening on http://127.0.0.1:" << port << std::endl;
    return server.listen_after_bind() ? 0 : 1;
}
