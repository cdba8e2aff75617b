// While the look is counted, each counted category shows on the card below the stands with its
// icon and the points it added, in counting order, so the player sees what scored; the card
// gives way to the result banner.
#include <gtest/gtest.h>

#include "game/core/art_catalog.h"
#include "game/match/choice_score_script.h"
#include "match_fixture.h"

using engine::GameObject;
using game::GameManager;
using matchtest::MatchWorld;

TEST(CountBreakdown, EachCountedCategoryShowsItsIconAndPointsUntilTheResult) {
  MatchWorld w;
  w.Load("City");
  GameManager& gm = w.gm();
  gm.PickDress(3);
  gm.PickHair(1);
  gm.PickBags(5);
  // Counted, in the count's order: eyebrows, eye colour, dress and hair always, then the bag.
  const std::vector<std::pair<std::string, int>> expected = {{"eyebrows", MatchWorld::ShownScore(gm.eyebrows)},
                                                             {"eyeballs", MatchWorld::ShownScore(gm.eyeballs)},
                                                             {"dresses", MatchWorld::ShownScore(gm.dresses)},
                                                             {"hair", MatchWorld::ShownScore(gm.hair)},
                                                             {"bags", MatchWorld::ShownScore(gm.bags)}};
  GameObject* card = w.Find("Canvas/completePanel/countBreakdown");
  ASSERT_NE(card, nullptr);
  gm.CompleteGame();
  w.Seconds(4.5);
  EXPECT_FALSE(MatchWorld::Shown(card)) << "nothing counted during the rival's countdown";

  for (size_t n = 1; n <= expected.size(); ++n) {
    for (int i = 0; i < 60 * 3 && gm.Counted().size() < n; ++i) w.Frames(1);
    w.Frames(1);
    ASSERT_TRUE(MatchWorld::Shown(card)) << n;
    for (size_t i = 0; i < 12; ++i) {
      GameObject* slot = card->Find("slot" + std::to_string(i));
      ASSERT_NE(slot, nullptr);
      ASSERT_EQ(MatchWorld::Shown(slot), i < n) << "after " << n << " categories, slot " << i;
      if (i >= n) continue;
      const auto& [category, points] = expected[i];
      EXPECT_EQ(slot->Find("Points")->GetComponent<engine::Text>()->text, "+" + std::to_string(points)) << category;
      EXPECT_EQ(slot->Find("Icon")->GetComponent<engine::Image>()->sprite.image,
                game::ArtCatalog::Get().Path("tabs", category));
    }
  }
  GameObject* banner = w.Find("Canvas/completePanel/resultBanner");
  for (int i = 0; i < 60 * 20 && !MatchWorld::Shown(banner); ++i) w.Frames(1);
  w.Frames(1);
  ASSERT_TRUE(MatchWorld::Shown(banner));
  EXPECT_FALSE(MatchWorld::Shown(card)) << "the banner takes its place";
}
