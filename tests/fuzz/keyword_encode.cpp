// The keyword encoder on arbitrary bytes: the query value it gives holds no byte below 33 and
// none of "*#%<>[]" other than the "%" of an escape, and decoding it gives the keyword back.
#include "HexDigit.h"
#include "PropertyFailure.h"
#include "search/SearchQuery.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace quorlin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view keyword(reinterpret_cast<const char*>(data), size);
    const std::string encoded = encodeQueryValue(keyword);
    std::string decoded;
    for (std::size_t at = 0; at < encoded.size(); ++at) {
        const auto byte = static_cast<unsigned char>(encoded[at]);
        if (byte < 33 || byte > 128 ||
            std::string_view("*#<>[]").find(byte) != std::string_view::npos)
            fail("unencoded byte", encoded);
        if (byte != '%') {
            decoded += static_cast<char>(byte);
            continue;
        }
        if (at + 2 >= encoded.size())
            fail("cut-off escape", encoded);
        const int high = upperHexValue(encoded[at + 1]);
        const int low = upperHexValue(encoded[at + 2]);
        if (high < 0 || low < 0)
            fail("bad escape", encoded);
        const int value = high * 16 + low;
        // Only what may not pass is escaped: "&", "+" and the rest stay as typed.
        if (value >= 33 && value <= 128 &&
            std::string_view("*#%<>[]").find(static_cast<char>(value)) == std::string_view::npos)
            fail("byte escaped needlessly", encoded);
        decoded += static_cast<char>(value);
        at += 2;
    }
    if (decoded != keyword)
        fail("decoding does not give the keyword back", encoded);

    // The address never loses the fixed pieces around the value, whatever the page.
    const std::int32_t page =
        size >= 4 ? static_cast<std::int32_t>(data[0] | data[1] << 8 | data[2] << 16 |
                                              std::uint32_t(data[3]) << 24)
                  : 0;
    const std::string address = queryAddress("http://feed", keyword, page);
    if (!address.starts_with("http://feed/feeds/api/videos?vq=" + encoded + "&start-index=") ||
        !address.ends_with("&max-results=20"))
        fail("address pieces", address);
    const std::string start = address.substr(address.rfind("&start-index=") + 13);
    const std::string expected = std::to_string(std::int64_t{page} * 20 + 1) + "&max-results=20";
    if (start != expected)
        fail("start index", address);
    return 0;
}
