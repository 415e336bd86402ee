#pragma once

#include <httplib.h>
#include <string>

struct ServiceSettings
{
    std::string library;     // folder made by make-library.sh
    std::string webEndpoint; // scheme, host and port that addresses in answers start with
};

// Answers one request from its raw target (httplib decodes the path; the movie address
// "/v/<id>&autoplay=1" and the keyword must be read as sent).
void answer(const httplib::Request& request, httplib::Response& response,
            const ServiceSettings& settings);
