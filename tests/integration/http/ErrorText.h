#pragma once

#include "http/HttpClient.h"

#include <string>

namespace quorlin {

// The text of the error getEscapedOrPrefetched() raises, "(no error)" when it raises none.
inline std::string errorText(HttpClient& client, const std::string& address, std::string& stream)
{
    try {
        client.getEscapedOrPrefetched(address, stream);
    } catch (const HttpError& error) {
        return error.what();
    }
    return "(no error)";
}

} // namespace quorlin
