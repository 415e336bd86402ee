/*
 * Tells requests made for the bridge's own address from those another site's page caused, by
 * checking three headers in turn; the first that does not fit gives the reason.
 */
#include "PlayerOnly.h"

#include "InstanceClient.h"
#include "bytetext/ByteText.h"

namespace quorlin {

namespace {

constexpr char AnswersOnlyThePlayer[] = "the bridge answers only the player";

} // namespace

std::optional<std::string> foreignRequest(const httplib::Request& request,
                                          const std::string& endpoint)
{
    const std::string ownHost = hostOf(endpoint);
    // A request without a Host reads as an empty value here, so it is refused too.
    if (bytetext::lowered(request.get_header_value("Host")) != ownHost)
        return "The request's Host is not " + ownHost + ": " + AnswersOnlyThePlayer;
    // An absent Origin passes, but a sent "null" does not.
    if (request.has_header("Origin") && request.get_header_value("Origin") != endpoint)
        return std::string("The request comes from another site's page: ") + AnswersOnlyThePlayer;
    const std::string site = bytetext::lowered(request.get_header_value("Sec-Fetch-Site"));
    if (site == "cross-site" || site == "same-site")
        return std::string("The request comes from another site's page: ") + AnswersOnlyThePlayer;
    return std::nullopt;
}

} // namespace quorlin
