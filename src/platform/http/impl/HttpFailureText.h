#pragma once

#include <string>

namespace quorlin {

// The texts the user is shown for a failed transfer, in the client's own wording.

// "Socket Error # 111" CR LF "Connection refused": the system's number and message.
std::string socketErrorText(int systemError);

// The server closed the connection before the answer was complete.
inline constexpr const char* ConnectionClosedGracefully = "Connection Closed Gracefully.";

// A host name that does not resolve has no system error number; this is the socket layer's
// own number and text for it.
inline constexpr const char* HostNotFound = "Socket Error # 11001\r\nHost not found.";

} // namespace quorlin
