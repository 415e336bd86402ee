/*
 * Builds a socket failure's text, copying strerror's message into an owned string.
 */
#include "HttpFailureText.h"

#include <cstring>

namespace quorlin {

std::string socketErrorText(int systemError)
{
    return "Socket Error # " + std::to_string(systemError) + "\r\n" + std::strerror(systemError);
}

} // namespace quorlin
