#pragma once

#include <string>
#include <string_view>

namespace quorlin {

// An absolute address split for the wire: the origin goes to the connection, the target into
// the request line.
struct HttpAddress
{
    std::string origin; // "http://host[:port]", never with user name or password
    std::string target; // path and query, "/" when there is none; never a fragment
    // The host name as cookies are matched against it: lower case, without port or brackets.
    std::string host() const;
    // The origin and the target with every byte curl's address parser refuses or takes apart
    // written as %XX: those escapeNetworkTarget() escapes, bytes above 0x7F and "#". CurlTransfer
    // gives it to curl as the transfer's address: its origin picks the connection and the "Host"
    // header, and the cookie jar reads its host and path (which cookies go out, where those the
    // answer sets apply). The request line carries the target itself: the escapes never go out.
    std::string cookieUrl() const;
};

// Splits at the first "/" or "?" after "//"; an address without "//" is taken as host and
// path. Credentials ("user:secret@") are dropped, since the client never authenticates, and
// so is a fragment ("#..."), which names a place in a document and is no part of a request.
// The target keeps every other byte: an address the program built is sent as built.
HttpAddress splitAddress(const std::string& address);

// A target read from a document off the network (a picture's address) may hold bytes that
// would end the request line and start a header of the sender's choosing: every byte below
// 0x21 and 0x7F is written as %XX. Other bytes, and existing escapes, stay as they are.
std::string escapeNetworkTarget(std::string_view target);

} // namespace quorlin
