#pragma once

#include <string>
#include <string_view>

namespace quorlin {

// The player writes a keyword's bytes in its code page, the charset of its locale; the instance
// wants UTF-8. The bridge runs beside the player, so its own locale names the same code page.
std::string localeCodePage();

// Throws std::invalid_argument when iconv does not know the name.
void checkCodePage(const std::string& codePage);

// The keyword as UTF-8. Bytes that are not text in the code page (a broken UTF-8 sequence, say)
// end the request with 400 Bad Request: the instance is never asked for a guess.
std::string keywordToUtf8(std::string_view bytes, const std::string& codePage);

} // namespace quorlin
