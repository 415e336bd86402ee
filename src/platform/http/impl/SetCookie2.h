#pragma once

#include "HttpAddress.h"

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// The cookie jar of the client reads "Set-Cookie" only. Cookies that an answer sets with
// "Set-Cookie2" are turned here into lines of the Netscape cookie format, which the jar takes
// as they stand, so that they are kept and sent back like any other cookie.
//
// value: the header's value (one or more cookies separated by commas); from: the address the
// answer came from; now: the current time, for "Max-Age". A cookie with a malformed name or
// value, or whose "Domain" the host does not belong to, gives no line.
std::vector<std::string> setCookie2Lines(std::string_view value, const HttpAddress& from,
                                         std::time_t now);

} // namespace quorlin
