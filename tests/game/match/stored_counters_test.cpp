// The counters a match adds to in the preference store, each starting at the largest int (a
// damaged or hand-edited store): a match to its result keeps every one of them a valid number
// instead of wrapping it to a negative one.
#include <gtest/gtest.h>

#include "support/scenario.h"

namespace {
using testsupport::RunScenario;
using testsupport::TempDir;

TEST(StoredCounters, AMatchAtTheTopOfEveryCounterKeepsThemValid) {
  struct Case {
    const char* key;
    const char* after;  // the value once the match reached its result
  };
  const Case cases[] = {
      {"PlayingFirstTime", "2147483647"},  // each match scene made counts one more
      {"TotalCash", "2147483647"},         // the match's coins
      {"levelNo", "0"},                    // past 50 the level counter starts over
  };
  std::string set, expect;
  for (const Case& c : cases) {
    set += std::string("pref-set ") + c.key + " int 2147483647\n";
    expect += std::string("expect-pref ") + c.key + " " + c.after + "\n";
  }
  TempDir dir;
  auto r = RunScenario(set + testsupport::kCityMatchToResult + "wait 3\n" + expect, dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
