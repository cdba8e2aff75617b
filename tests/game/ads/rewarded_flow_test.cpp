// Rewarded ads through the headless game: the reward arrives once, after the frame it was
// granted in; with no ad the player waits 5 seconds, sees the no-ad picture, and plays on.
#include <gtest/gtest.h>

#include "ads_scenario.h"

namespace {

using adstest::PlayAds;

// "500Coins" from each source; the VideoAds placement is loaded at start-up, the AdMob unit on
// first demand, the Facebook video when the AdMob unit fails.
TEST(RewardedFlow, CoinsArePaidOnceForEachSource) {
  // The setup lines go into the script before the first wait, and the close line decides how the
  // ad ends: "ads close" after watching it, or "ads skip" before its end.
  struct Case {
    const char* setup;
    const char* close;
    const char* shown;
    int coins;
  };
  const Case cases[] = {
      {"", "ads close", "videoads rewarded desktop-videoads-rewarded", 500},
      {"", "ads skip", "videoads rewarded desktop-videoads-rewarded", 0},
      {"ads videoads videoAdsRewardedId reward off\n", "ads close", "videoads rewarded desktop-videoads-rewarded", 0},
      {"ads manager usingRewardedAd false\n", "ads close", "admob rewarded desktop-admob-rewarded", 500},
      {"ads manager usingRewardedAd false\n", "ads skip", "admob rewarded desktop-admob-rewarded", 0},
      {"ads manager usingRewardedAd false\nads admob admobRewardedID fill off\n", "ads skip",
       "facebook rewarded desktop-facebook-rewarded", 500},  // closing the Facebook video always pays
  };
  for (const Case& c : cases) {
    // A duration of 0 keeps the ad up until the script ends it. The VideoAds ad is on screen at
    // once and must still be there 5.1 seconds later, when the slower sources have had their full
    // wait.
    auto run = PlayAds(std::string("ads * * duration 0\n") + c.setup +
                       "wait 3\n"
                       "ads call FetchAndCheckRewardedAd 500Coins\n"
                       "wait 5.1\n"
                       "snap shown\n" +
                       c.close +
                       "\n"
                       "frames 1\n"
                       "snap handed\n"
                       "wait 3\n"
                       "snap end\n");
    ASSERT_EQ(run.result.exitCode, 0) << c.setup << c.close << run.result.output;
    EXPECT_EQ(run.Shown("shown"), c.shown) << c.setup << c.close;
    EXPECT_EQ(run.Fields("shown")["sName"], "500Coins");
    // Nothing is paid while the ad is still up, whichever way it is going to end.
    EXPECT_EQ(run.Coins("shown"), 0) << c.setup << c.close;
    // The close is reported in the next frame's update and paid at that frame's end.
    EXPECT_EQ(run.Coins("handed"), c.coins) << c.setup << c.close;
    // The same sum 3 seconds later shows that no second payment follows the first.
    EXPECT_EQ(run.Coins("end"), c.coins) << c.setup << c.close;
    // The grant flag must be down again after the payment, or the same ad could pay once more.
    EXPECT_EQ(run.Fields("end")["userGrantedReward"], false);
  }
}

TEST(RewardedFlow, TheCoinsRewardShowsTheStoreConfirmationAndLogsItsSteps) {
  // The close can follow the request directly because the VideoAds placement has loaded during the
  // first 3 seconds, so the ad is shown without the wait. Two frames then cover the report of the
  // close and the payment.
  auto run = PlayAds(
      "wait 3\n"
      "ads call FetchAndCheckRewardedAd 500Coins\n"
      "ads close\n"
      "frames 2\n"
      "expect-log Started\n"
      "expect-log Ended\n"
      "snap paid\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(run.Coins("paid"), 500);
  bool confirmation = false;
  // Object paths include their parents, so the panel is found by the end of its path, wherever it
  // hangs in the scene.
  for (const auto& path : run.Snap("paid")["objects"]) confirmation |= path.get<std::string>().ends_with("PopupPanel");
  EXPECT_TRUE(confirmation) << "the store's confirmation panel is open";
}

TEST(RewardedFlow, NoAdMeansFiveSecondsOfLoadingThenTheNoAdPictureThenPlayGoesOn) {
  // Counted from the first request, the snapshots fall at one frame, 4.8, 5.1, 6.4 and 6.7
  // seconds. The loading picture must therefore go between 4.8 and 5.1, and the no-ad picture
  // between 6.4 and 6.7. The BuyItem request arrives inside the wait and must not move these
  // times.
  auto run = PlayAds(
      "ads * * fill off\n"
      "wait 3\n"
      "ads call FetchAndCheckRewardedAd 500Coins\n"
      "frames 1\n"
      "snap waiting\n"
      "ads call FetchAndCheckRewardedAd BuyItem\n"
      "wait 4.8\n"
      "snap still-waiting\n"
      "wait 0.3\n"
      "snap no-ad\n"
      "wait 1.3\n"
      "snap still-no-ad\n"
      "wait 0.3\n"
      "snap over\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  for (const char* s : {"waiting", "still-waiting"}) {
    EXPECT_TRUE(run.Drew(s, adstest::kLoadingAd)) << s;
    EXPECT_FALSE(run.Drew(s, adstest::kNoAd)) << s;
  }
  for (const char* s : {"no-ad", "still-no-ad"}) {
    EXPECT_FALSE(run.Drew(s, adstest::kLoadingAd)) << s;
    EXPECT_TRUE(run.Drew(s, adstest::kNoAd)) << s;
  }
  // An empty list covers both pictures and anything else drawn over the game, so the player is
  // free to go on.
  EXPECT_TRUE(run.Snap("over")["gui"].empty());
  EXPECT_EQ(run.Coins("over"), 0);
  EXPECT_EQ(run.Shown("over"), "");
}

TEST(RewardedFlow, AnAdLoadedDuringTheWaitIsShownWhenTheWaitEnds) {
  // The unit is first asked for at the request and needs 2 seconds, so it is ready with about 3
  // seconds of the wait left. The snapshots at 4.9 and 5.1 seconds show that being ready early
  // does not shorten the wait.
  auto run = PlayAds(
      "ads manager usingRewardedAd false\n"
      "ads admob admobRewardedID latency 2\n"
      "wait 3\n"
      "ads call FetchAndCheckRewardedAd 500Coins\n"
      "wait 4.9\n"
      "snap loaded-but-waiting\n"
      "wait 0.2\n"
      "snap shown\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_TRUE(run.Drew("loaded-but-waiting", adstest::kLoadingAd));
  EXPECT_EQ(run.Shown("loaded-but-waiting"), "");
  EXPECT_EQ(run.Shown("shown"), "admob rewarded desktop-admob-rewarded");
}

}  // namespace
