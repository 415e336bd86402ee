#pragma once

#include <string>
#include <string_view>

namespace quorlin {

// Text escaped for XML and HTML content and attribute values.
std::string escapeXml(std::string_view text);

// The maker's page shown in the side bar (270 pixels wide, dark). A service with a sample video
// names its watch address, which the page then links to.
std::string licencePage(std::string_view sampleWatchAddress = {});
std::string notFoundPage(const std::string& what);

} // namespace quorlin
