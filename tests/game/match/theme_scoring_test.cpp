// Reading the theme wins: in every theme's scene file the items whose tags fit the theme
// outscore every other item of their category, a look made only of fitting items (even the
// lowest-scoring of them) reaches the top of the win-score ladder when the real count scores
// it, and a look picked at random averages near the first win score, so picking blindly does
// not climb the ladder; the theme's words show beside the model while she dresses, in every
// match. The figures are printed for the record.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "game/match/match_scene_data.h"
#include "match_fixture.h"

using game::GameManager;
using game::MatchSceneData;
using matchtest::Flag;
using matchtest::MatchWorld;

namespace {

struct ThemeCase {
  const char* scene;
  int fittingLook;               // what a look of fitting items reaches at least
  double randomLow, randomHigh;  // where the average random look lies
};
// The tutorial's first match is scored at 25 and guides every player to a win; the five
// themes climb to 70.
const ThemeCase kThemes[] = {
    {"City", 70, 25, 35},  {"Indian", 70, 25, 35}, {"Beach", 70, 25, 35},
    {"Party", 70, 25, 35}, {"Casual", 70, 25, 35}, {"TutorialParty", 25, 25, 50},
};

// Per category: the index of the lowest-scoring fitting item (-1: none fits).
std::map<std::string, int> LowestFitting(const MatchSceneData& d) {
  std::map<std::string, int> out;
  for (const auto& c : d.categories) {
    int chosen = -1;
    for (size_t i = 0; i < c.items.size(); ++i)
      if (d.Fits(c.items[i]) && (chosen < 0 || c.items[i].score < c.items[chosen].score)) chosen = static_cast<int>(i);
    out[c.key] = chosen;
  }
  return out;
}

TEST(ThemeScoring, FittingItemsScoreHighAndAFittingLookTopsTheLadder) {
  for (const ThemeCase& t : kThemes) {
    game::SceneLoadError error;
    auto d = game::LoadMatchScene(t.scene, error);
    ASSERT_TRUE(d) << error.Line();
    ASSERT_FALSE(d->fits.empty()) << t.scene << " names the tags that fit its theme";
    EXPECT_FALSE(d->look.empty()) << t.scene << " has words for the theme";
    int fittingLook = 0;
    double randomLook = 0;
    for (const auto& c : d->categories) {
      if (c.items.empty()) continue;
      int lowestFit = 1 << 30, highestOther = -1, sum = 0;
      for (const auto& item : c.items) {
        sum += item.score;
        if (d->Fits(item)) lowestFit = std::min(lowestFit, item.score);
        else highestOther = std::max(highestOther, item.score);
      }
      ASSERT_LT(lowestFit, 1 << 30) << t.scene << " " << c.key << ": some item fits the theme";
      EXPECT_GT(lowestFit, highestOther) << t.scene << " " << c.key << ": a fitting item outscores the others";
      if (c.shown >= 0 && c.items.size() > 1) {
        EXPECT_FALSE(d->Fits(c.items[c.shown])) << t.scene << " " << c.key << ": what she starts in leaves a choice";
      }
      fittingLook += lowestFit;
      randomLook += static_cast<double>(sum) / c.items.size();
    }
    EXPECT_GE(fittingLook, t.fittingLook) << t.scene;
    EXPECT_GE(randomLook, t.randomLow) << t.scene;
    EXPECT_LE(randomLook, t.randomHigh) << t.scene;
    std::printf("%-13s fitting look %d, random look %.1f on average\n", t.scene, fittingLook, randomLook);
  }
}

TEST(ThemeScoring, AFittingLookWinsTheTopOfTheLadderWhenTheMatchCountsIt) {
  const std::map<std::string, GameManager::Category> kCategory = {
      {"dresses", GameManager::Category::Dresses},     {"hair", GameManager::Category::Hair},
      {"shoes", GameManager::Category::Shoes},         {"bags", GameManager::Category::Bags},
      {"eyeballs", GameManager::Category::Eyeballs},   {"bracelets", GameManager::Category::Bracelets},
      {"headbands", GameManager::Category::Headbands}, {"necklaces", GameManager::Category::Necklaces},
      {"blushes", GameManager::Category::Blushes},     {"eyebrows", GameManager::Category::Eyebrows},
      {"eyelashes", GameManager::Category::Eyelashes}, {"lipsticks", GameManager::Category::Lipsticks}};
  for (const ThemeCase& t : kThemes) {
    if (t.fittingLook < 70) continue;  // the tutorial's match brings its own buttons and guide
    game::SceneLoadError error;
    auto d = game::LoadMatchScene(t.scene, error);
    ASSERT_TRUE(d) << error.Line();
    MatchWorld w;
    engine::Preferences::SetInt("PlayingFirstTime", 40);  // the top of the ladder: 70
    w.Load(t.scene);
    GameManager& gm = w.gm();
    ASSERT_EQ(gm.winScore, 70);
    int expected = 0;
    for (const auto& [key, index] : LowestFitting(*d)) {
      gm.Pick(kCategory.at(key), index);
      expected += d->Category(key).items.at(index).score;
    }
    gm.CompleteGame();
    for (int i = 0; i < 60 * 40 && !Flag(gm, "win"); ++i) w.Frames(1);
    EXPECT_EQ(gm.totalScore, expected) << t.scene;
    EXPECT_TRUE(gm.PlayerWon()) << t.scene << " scored " << gm.totalScore;
  }
}

TEST(ThemeScoring, TheThemesWordsShowBesideTheModelWhileSheDressesInEveryMatch) {
  for (const ThemeCase& t : kThemes) {
    game::SceneLoadError error;
    auto d = game::LoadMatchScene(t.scene, error);
    ASSERT_TRUE(d) << error.Line();
    for (int firstTime : {0, 1}) {
      if (firstTime == 0 && std::string(t.scene) != "TutorialParty") continue;  // only the first match is guided
      MatchWorld w(firstTime);
      engine::Preferences::SetInt("TipPanel", 0);  // the one-time tip panel shows as well
      w.Load(t.scene);
      GameManager& gm = w.gm();
      engine::GameObject* card = w.Find("Canvas/dressupPanel/dressupCategories/themeCard");
      ASSERT_TRUE(MatchWorld::Shown(card)) << t.scene;
      EXPECT_TRUE(MatchWorld::Shown(gm.TipPanel)) << t.scene;
      EXPECT_EQ(card->Find("themeWords")->GetComponent<engine::Text>()->text, d->look) << t.scene;
      EXPECT_EQ(card->Find("themeTitle")->GetComponent<engine::Text>()->text, d->title) << t.scene;
      gm.GotoMakeup();
      w.Frames(1);
      EXPECT_FALSE(MatchWorld::Shown(card)) << t.scene << ": the makeup close-up is the face's";
      gm.GotoDressup();
      w.Frames(1);
      EXPECT_TRUE(MatchWorld::Shown(card)) << t.scene;
    }
  }
}

}  // namespace
