#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorlin {

// Results per page of the search feed.
inline constexpr int ResultsPerPage = 20;

// Query-parameter encoding of the keyword, byte by byte: 33..128 pass unchanged except
// "*#%<>[]"; everything else becomes "%" and two upper-case hex digits.
std::string encodeQueryValue(std::string_view keyword);

// Feed address of page pageIndex (zero-based) for the keyword.
std::string queryAddress(std::string_view feedEndpoint, std::string_view searchText,
                         std::int32_t pageIndex);

} // namespace quorlin
