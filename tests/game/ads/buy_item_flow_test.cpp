// "BuyItem" rewarded ads on the real locked items of the "City" match scene: the reward
// unlocks the item whose ad button was pressed last, once.
#include <gtest/gtest.h>

#include "ads_scenario.h"

namespace {

using adstest::PlayAds;

// The fifth and sixth dresses (index 4 and 5) start locked in "City".
constexpr const char* kOpenDresses =
    "pref-set FirstTime int 1\n"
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
                     PressAd(4) +
                     "wait 0.5\n" +  // the placement was used up: one failed show reloads it
                     PressAd(4) +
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

TEST(BuyItemFlow, TwoPressesDuringTheWaitUnlockTheLastOne) {
  auto run = PlayAds(std::string("ads * * duration 0\n"
                                 "ads manager usingRewardedAd false\n"
                                 "ads admob admobRewardedID latency 2\n") +
                     kOpenDresses + PressAd(4) + "wait 1\n" + PressAd(5) +
                     "wait 4.5\n"
                     "snap shown\n"
                     "ads close\n"
                     "frames 2\n"
                     "snap rewarded\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(run.Shown("shown"), "admob rewarded desktop-admob-rewarded");
  EXPECT_FALSE(Unlocked(run.Snap("rewarded"), kKey4));
  EXPECT_TRUE(Unlocked(run.Snap("rewarded"), kKey5));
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
