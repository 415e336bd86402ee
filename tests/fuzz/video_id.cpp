// Video id extraction on arbitrary bytes: the id is the tail of the address after its last
// "=", or the whole address when it has none. As it goes into the movie address it holds no
// blank or control byte, which would end the request line; each of those is written as %XX and
// every other byte stands as it was, so the id can be read back from the address.
#include "HexDigit.h"
#include "PropertyFailure.h"
#include "search/ResultActions.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace quorlin;

namespace {

void checkAddressForm(const std::string& id)
{
    const std::string encoded = videoIdForAddress(id);
    std::size_t at = 0;
    for (const char c : id) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte != 0x7F) {
            if (at >= encoded.size() || encoded[at] != c)
                fail("a byte that cannot break the request was changed", encoded);
            ++at;
            continue;
        }
        if (at + 2 >= encoded.size() || encoded[at] != '%' ||
            upperHexValue(encoded[at + 1]) * 16 + upperHexValue(encoded[at + 2]) != byte)
            fail("a blank or control byte is not written as its escape", encoded);
        at += 3;
    }
    if (at != encoded.size())
        fail("the address form holds more than the id", encoded);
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
