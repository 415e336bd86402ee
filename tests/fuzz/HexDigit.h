#pragma once

namespace quorlin {

// The value of an upper-case hexadecimal digit, -1 for anything else: the escapes the program
// writes ("%" and two digits) never use lower case.
inline int upperHexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

} // namespace quorlin
