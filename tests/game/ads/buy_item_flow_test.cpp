// "BuyItem" rewarded ads on the real locked items of the "City" match scene: the reward
// unlocks the item whose ad button was pressed last, once.
#include <gtest/gtest.h>

#include "ads_scenario.h"
#include "ads_world.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "game/ads/ad_networks.h"
#include "game/economy/content_button_script.h"
#include "game/scenes/scene_builders.h"

namespace {

using adstest::PlayAds;

// The fifth and sixth dresses (index 4 and 5) start locked in "City".
const std::string kOpenDresses = std::string(testsupport::kPastFirstRun) +
                                 "pref-set TipPanel int 1\n"
                                 "load City\n"
                                 "wait-scene City 5\n"
                                 "wait 3\n"
                                 "tap GotoContentdressesContent\n"
                                 "wait 1\n";
constexpr const char* kKey4 = "CitydressesButtonsParent (GameObject)4Locked";
constexpr const char* kKey5 = "CitydressesButtonsParent (GameObject)5Locked";

std::string PressAd(int item) {
  const std::string b = "dressesButtonsParent/ItemButton#" + std::to_string(item);
  return "tap " + b + "/showBuyPanelButton\ntap " + b + "/buyPanel/adButton\n";
}

bool Unlocked(const nlohmann::json& snap, const char* key) {
  return snap["prefs"].contains(key) && snap["prefs"][key] == 1;
}

TEST(BuyItemFlow, AReadyAdUnlocksTheAskingItemOnlyAndOnlyWhenWatched) {
  auto run = PlayAds(std::string("ads * * duration 0\n") + kOpenDresses + PressAd(4) +
                     "frames 1\n"
                     "snap shown\n"
                     "ads skip\n"
                     "frames 2\n"
                     "snap skipped\n"
                     "wait 1\n" +
                     PressAd(4) +  // the AdMob unit asked for by the first press has loaded: it is shown
                     "ads close\n"
                     "frames 2\n"
                     "snap watched\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(run.Shown("shown"), "videoads rewarded desktop-videoads-rewarded");
  EXPECT_EQ(run.Fields("shown")["rewardMethod"], true);
  EXPECT_FALSE(Unlocked(run.Snap("skipped"), kKey4));
  EXPECT_TRUE(Unlocked(run.Snap("watched"), kKey4));
  EXPECT_FALSE(Unlocked(run.Snap("watched"), kKey5));
}

// The waiting picture covers the screen, so no tap reaches a second item during the wait; a
// second press that reaches its button there anyway (the button's click, here called by the
// test) replaces the reward's unlock all the same.
TEST(BuyItemFlow, TwoPressesDuringTheWaitUnlockTheLastOne) {
  engine::World world;
  struct Uninstall {
    ~Uninstall() { game::AdNetworks::Uninstall(); }
  } uninstall;  // before the world goes, however the test ends
  sdk::AdsConfig config = adstest::QuickAdsConfig();
  config.manager.usingRewardedAd = false;
  config.simulation.admob.defaults.duration = 0;
  config.simulation.admob.units[config.manager.admobRewardedID].latency = 2;
  game::AdNetworks::Install(world, config);
  engine::Preferences::SetInt("FirstTime", 1);
  engine::Preferences::SetInt("TipPanel", 1);
  world.SetBuildList(game::BuildList());
  world.LoadScene("City");
  auto seconds = [&](double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) world.Step(1.0 / 60, {});
  };
  seconds(3);
  auto item = [&](const char* key) -> game::ContentButtonScript* {
    for (auto* c : world.FindAll<game::ContentButtonScript>(true))
      if (c->UnlockKey() == key) return c;
    return nullptr;
  };
  game::ContentButtonScript *four = item(kKey4), *five = item(kKey5);
  ASSERT_TRUE(four && five);
  for (auto* b : world.FindAll<engine::Button>())
    if (b->gameObject()->name() == "GotoContentdressesContent") b->Click();
  seconds(1);
  four->showBuyPanelButton->Click();
  world.Step(1.0 / 60, {});
  four->adButton->Click();
  seconds(1);
  ASSERT_NE(world.CoveringScreen(), nullptr) << "the waiting picture is up";
  five->showBuyPanelButton->Click();
  world.Step(1.0 / 60, {});
  five->adButton->Click();
  seconds(4.5);
  auto shown = game::AdNetworks::Simulator()->OnScreen();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->unitId, "desktop-admob-rewarded");
  game::AdNetworks::Simulator()->CloseShownAd(/*watchedToEnd=*/true);
  seconds(0.1);
  EXPECT_FALSE(four->IsUnlocked());
  EXPECT_TRUE(five->IsUnlocked());
}

TEST(BuyItemFlow, AnItemLeftBehindInAnUnloadedSceneIsNotUnlocked) {
  auto run = PlayAds(std::string("ads * * duration 0\n") + kOpenDresses + PressAd(4) +
                     "load Menu\n"
                     "wait-scene Menu 5\n"
                     "snap menu\n"
                     "ads close\n"
                     "frames 2\n"
                     "snap rewarded\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(run.Fields("menu")["rewardMethod"], false) << "the asking button is gone";
  EXPECT_EQ(run.Fields("rewarded")["sName"], "BuyItem");
  EXPECT_FALSE(Unlocked(run.Snap("rewarded"), kKey4));
}

}  // namespace
