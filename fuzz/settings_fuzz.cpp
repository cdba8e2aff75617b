// Fuzzes the promotion settings parser: any body gives either no period or one in range,
// and a period only comes from a body that is digits with white space around.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/promo/settings_parser.h"
#include "game/promo/text_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const auto rate = game::promo::ParseRepeatRate(body);
  if (!rate) return 0;
  if (*rate < 1 || *rate > game::promo::kMaxRepeatRateSeconds) std::abort();
  const auto core = game::promo::TrimAsciiSpace(game::promo::StripByteOrderMark(body));
  int value = 0;
  for (char c : core) {
    if (c < '0' || c > '9') std::abort();
    value = value * 10 + (c - '0');
  }
  if (value != *rate) std::abort();
  return 0;
}
