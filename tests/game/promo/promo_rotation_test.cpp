/*
 * Checks how a feed body becomes a rotation list and how ShowNextGame walks that list. The helpers
 * turn lists and walks into space-separated package names, so one string comparison covers both
 * choice and order. The walk keeps its state in Preferences, as a counter under each package name
 * and a position under kGameToShowKey, and the tests write those keys to stand for earlier runs
 * and taps.
 */
#include "game/promo/promo_rotation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/preferences.h"

namespace game::promo {
namespace {

using engine::Preferences;

class Rotation : public ::testing::Test {
 protected:
  static std::vector<FeedEntry> Feed(const std::string& body) {
    return ParseFeed(body, PackageKind::AndroidPackage).entries;
  }
  static std::string Names(const std::vector<FeedEntry>& list) {
    std::string out;
    for (const auto& e : list) out += (out.empty() ? "" : " ") + e.package;
    return out;
  }
  // Runs `steps` steps and returns the packages shown, "-" for a step showing nothing.
  static std::string Steps(const std::vector<FeedEntry>& list, int steps) {
    std::string out;
    for (int i = 0; i < steps; ++i) {
      // The pick is an index into the list, empty when there is nothing to show. Progress lives in
      // Preferences, so a second call to Steps continues the same walk.
      const auto pick = ShowNextGame(list);
      out += (out.empty() ? "" : " ") + (pick ? list[*pick].package : std::string("-"));
    }
    return out;
  }
};

TEST_F(Rotation, WhichLinesRotate) {
  const std::string body = "g.one_2\ng.two_3\nmy.game_2\ng.three_2\ng.four_0";
  struct Case {
    const char* name;
    std::string ownId;
    int select;
    std::string want;
    int wantSelect;
  };
  const Case cases[] = {
      {"own line in category 2: the other games of 2", "my.game", 0, "g.one g.three", 2},
      {"own line wins over the initial choice", "my.game", 3, "g.one g.three", 2},
      {"not listed, uncategorized: every line", "other.app", 0, "g.one g.two my.game g.three g.four", 0},
      {"not listed, category 3 chosen", "other.app", 3, "g.two", 3},
  };
  for (const auto& c : cases) {
    // BuildRotationList writes the category it settled on back into its argument, so every case
    // works on a copy.
    int select = c.select;
    EXPECT_EQ(Names(BuildRotationList(Feed(body), c.ownId, select)), c.want) << c.name;
    EXPECT_EQ(select, c.wantSelect) << c.name;
  }
  int select = 5;
  EXPECT_EQ(Names(BuildRotationList(Feed("g.one_2\nmy.game_0"), "my.game", select)), "g.one my.game")
      << "own line with category 0 rotates too";
}

TEST_F(Rotation, ShowsInOrderThenResetsTheCycle) {
  const auto list = Feed("g.one_1\ng.two_1\ng.three_1");
  EXPECT_EQ(Steps(list, 3), "g.one g.two g.three");
  EXPECT_EQ(Preferences::GetInt("g.one"), 1);
  // The fourth step finds all three shown, resets their counters and shows the first again.
  EXPECT_EQ(Steps(list, 1), "g.one");
  EXPECT_EQ(Preferences::GetInt("g.two"), 0);
  EXPECT_EQ(Preferences::GetInt("g.three"), 0);
  // The reset step also showed g.one, so the position already points at index 1, g.two.
  EXPECT_EQ(Preferences::GetInt(kGameToShowKey), 1);
}

TEST_F(Rotation, ANewRunSkipsGamesShownInTheUnfinishedCycle) {
  const auto list = Feed("g.one_1\ng.two_1\ng.three_1");
  Preferences::SetInt("g.one", 1);
  Preferences::SetInt("g.two", 1);
  Preferences::SetInt(kGameToShowKey, 0);  // every start begins at the top
  // The first step passes indexes 0 and 1, whose counters are 1, and shows g.three. The second
  // finds all three shown, resets them and starts over at g.one.
  EXPECT_EQ(Steps(list, 2), "g.three g.one");
}

TEST_F(Rotation, ATappedGameIsSkippedAndOthersComeFirst) {
  const auto list = Feed("g.one_1\ng.two_1\ng.three_1");
  EXPECT_EQ(Steps(list, 1), "g.one");
  Preferences::SetInt("g.two", 1);  // what a tap on the icon writes
  EXPECT_EQ(Steps(list, 2), "g.three g.one");
}

TEST_F(Rotation, PositionOutsideTheListRestartsAtTheTop) {
  const auto list = Feed("g.one_1\ng.two_1");
  for (int stored : {2, 7, -3}) {
    // The round before marked g.one as shown. If that counter were still set, the next round would
    // skip to g.two.
    Preferences::Close();
    Preferences::SetInt(kGameToShowKey, stored);
    EXPECT_EQ(Steps(list, 1), "g.one") << stored;
  }
}

TEST_F(Rotation, EmptyListShowsNothingAndSingleGameRepeats) {
  EXPECT_EQ(Steps({}, 2), "- -");
  EXPECT_EQ(Steps(Feed("g.solo_4"), 3), "g.solo g.solo g.solo");
}

}  // namespace
}  // namespace game::promo
