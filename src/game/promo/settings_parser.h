#pragma once
// The promotion server's settings resource: one decimal whole number, the icon's rotation
// period in seconds. Anything else means "no period": the feed is then not requested.
#include <optional>
#include <string_view>

namespace game::promo {

// Longest period we accept; a larger number is treated like garbage, not as "never rotate".
constexpr int kMaxRepeatRateSeconds = 24 * 60 * 60;

// The rotation period from a settings body: ASCII white space (and a UTF-8 byte-order mark)
// around one run of decimal digits, value 1..kMaxRepeatRateSeconds. Zero, negative, signed,
// fractional, empty or oversized bodies give nullopt.
std::optional<int> ParseRepeatRate(std::string_view body);

}  // namespace game::promo
