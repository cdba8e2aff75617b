/*
 * Pins down which response bodies ParseRepeatRate accepts as a period, 1 to 86400 in plain digits,
 * and which give nullopt.
 */
#include "game/promo/settings_parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game::promo {
namespace {

TEST(ParseRepeatRate, AcceptsOnePositiveWholeNumberWithSpaceAround) {
  struct Case {
    std::string body;
    int want;
  };
  // The byte order mark is a separate literal because a hex escape would otherwise take in the
  // digits of 12.
  const Case cases[] = {
      {"5", 5},
      {" 7 ", 7},
      {"10\n", 10},
      {"\t\r\n30\r\n", 30},
      {"007", 7},
      {"\xEF\xBB\xBF"
       "12",
       12},
      {"86400", 86400},
      {"1", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseRepeatRate(c.body), std::optional<int>(c.want)) << c.body;
}

TEST(ParseRepeatRate, EverythingElseMeansNoPeriod) {
  // Zero and negative periods are refused like garbage: a zero-period repeating schedule
  // would run the rotation every frame.
  const std::string cases[] = {
      "",
      "   ",
      "0",
      "-5",
      "+5",
      "00",
      "5.0",
      "5s",
      "5 5",
      "abc",
      "<html>5</html>",
      "86401",
      "99999999999999999999",
      "2147483648",
      std::string("5\0", 2),
      "0x10",
      "1e3",
  };
  // 2147483648 is one more than a 32-bit int holds; such values must be refused, not wrapped.
  for (const auto& c : cases) EXPECT_EQ(ParseRepeatRate(c), std::nullopt) << c;
}

}  // namespace
}  // namespace game::promo
