#pragma once

#include <httplib.h>
#include <string>
#include <string_view>

namespace quorlin {

struct ServiceSettings
{
    std::string library;     // folder made by make-library.sh
    std::string webEndpoint; // scheme, host and port that addresses in answers start with
};

// Answers one request from its raw target (httplib decodes the path; the movie address
// "/v/<id>&autoplay=1" and the keyword must be read as sent).
void answer(const httplib::Request& request, httplib::Response& response,
            const ServiceSettings& settings);

// The maker's page of a service answering from the demo library, which links to a sample's
// watch page.
std::string demoMakerPage();

// Says on stderr, as `program`, when `library` holds no clips: only the feed can be served.
void warnWithoutClips(std::string_view program, const std::string& library);

} // namespace quorlin
