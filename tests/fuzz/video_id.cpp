// Video id extraction on arbitrary bytes: the id is the tail of the address after its last
// "=", or the whole address when it has none.
#include "ResultActions.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view link(reinterpret_cast<const char*>(data), size);
    const std::string id = videoIdFromLink(link);
    if (id.find('=') != std::string::npos || !link.ends_with(id))
        std::abort();
    const bool hasEquals = link.find('=') != std::string_view::npos;
    if (!hasEquals && id != link)
        std::abort();
    if (hasEquals && link[link.size() - id.size() - 1] != '=')
        std::abort(); // the id starts right after an "=", so nothing of it is lost
    return 0;
}
