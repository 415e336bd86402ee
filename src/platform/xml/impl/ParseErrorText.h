#pragma once

#include <string>
#include <string_view>

namespace quorlin {

// The text shown for a document that does not parse: the parser's reason, CR LF, "Line: " and
// the line number, CR LF, then the first 40 characters of that line of the source (UTF-8).
std::string parseErrorText(std::string_view reason, int line, std::string_view source);

} // namespace quorlin
