// Video id extraction on arbitrary bytes: the id is the tail of the address after its last
// "=", or the whole address when it has none. As it goes into the movie address it holds
// nothing that leaves the "/v/" path or changes what the address names ("/", the backslash,
// "?", "#", a "%" that is not an escape, blanks, control bytes, ".."), and decoding its
// escapes gives the id back.
#include "HexDigit.h"
#include "PropertyFailure.h"
#include "search/ResultActions.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

void checkAddressForm(const std::string& id)
{
    const std::string encoded = videoIdForAddress(id);
    if (encoded.find("..") != std::string::npos)
        fail("dot run in the movie address", encoded);
    std::string decoded;
    for (std::size_t at = 0; at < encoded.size(); ++at) {
        const auto byte = static_cast<unsigned char>(encoded[at]);
        if (byte <= 0x20 || byte == 0x7F ||
            std::string_view("/\\?#").find(byte) != std::string_view::npos)
            fail("unencoded byte in the movie address", encoded);
        if (byte != '%') {
            decoded += static_cast<char>(byte);
            continue;
        }
        if (at + 2 >= encoded.size() || upperHexValue(encoded[at + 1]) < 0 ||
            upperHexValue(encoded[at + 2]) < 0)
            fail("bad escape", encoded);
        decoded +=
            static_cast<char>(upperHexValue(encoded[at + 1]) * 16 + upperHexValue(encoded[at + 2]));
        at += 2;
    }
    if (decoded != id)
        fail("decoding does not give the id back", encoded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view link(reinterpret_cast<const char*>(data), size);
    const std::string id = videoIdFromLink(link);
    if (id.find('=') != std::string::npos || !link.ends_with(id))
        fail("id is not the tail after the last \"=\"", id);
    const bool hasEquals = link.find('=') != std::string_view::npos;
    if (!hasEquals && id != link)
        fail("link without \"=\" is not its own id", id);
    if (hasEquals && link[link.size() - id.size() - 1] != '=')
        fail("id does not start right after an \"=\"", id);
    checkAddressForm(id);
    return 0;
}
