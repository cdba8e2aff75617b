#pragma once
// Building URLs from outside text (package names, developer names, file paths): every piece
// that is not a fixed part of the address is percent-encoded, so it cannot add a query key,
// a path segment or a fragment of its own.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// RFC 3986 percent-encoding: everything but A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex).
// With spaceAsPlus a blank becomes "+" (form encoding, as some store pages spell names).
std::string PercentEncode(std::string_view text, bool spaceAsPlus = false);

// base + "?" + k1=v1&k2=v2 with keys and values encoded; "&" instead of "?" when base already
// has a query. Parameters are kept in the given order.
std::string BuildQueryUrl(std::string_view base, const std::vector<std::pair<std::string, std::string>>& query,
                          bool spaceAsPlus = false);

// "file://" URL of an absolute path, each path segment encoded (blanks become %20).
std::string FileUrl(std::string_view absolutePath);

// The scheme of a URL in lower case ("https" for "HTTPS://x"); empty when there is none.
std::string UrlScheme(std::string_view url);

}  // namespace platform
