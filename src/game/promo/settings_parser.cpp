#include "game/promo/settings_parser.h"

#include "game/promo/text_util.h"

namespace game::promo {

std::optional<int> ParseRepeatRate(std::string_view body) {
  body = TrimAsciiSpace(StripByteOrderMark(body));
  // Why: a period of zero would make a zero-interval repeating schedule (a step every
  // frame); a sign or a fraction means the server sent something we do not understand.
  if (body.empty() || body.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : body) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMaxRepeatRateSeconds) return std::nullopt;
  return value;
}

}  // namespace game::promo
