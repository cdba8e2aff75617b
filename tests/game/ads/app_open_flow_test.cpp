// App-open ads through the headless game: shown on resume, never right after another
// full-screen ad, and the permit that lets the next one through.
#include <gtest/gtest.h>

#include "ads_scenario.h"

namespace {

using adstest::PlayAds;

constexpr const char* kOpen1 = "admob app-open desktop-admob-app-open-1";

TEST(AppOpenFlow, AResumeShowsTheLoadedAdAndADismissalReloadsIt) {
  auto run = PlayAds(
      "wait 3\n"
      "pause\n"
      "frames 2\n"
      "snap paused\n"
      "resume\n"
      "frames 2\n"
      "snap resumed\n"
      "resume\n"
      "frames 2\n"
      "snap again\n"
      "ads close\n"
      "frames 2\n"
      "snap dismissed\n"
      "resume\n"
      "frames 2\n"
      "snap too-soon\n"
      "wait 3.1\n"
      "resume\n"
      "frames 2\n"
      "snap later\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(run.Shown("paused"), "") << "pausing shows nothing";
  EXPECT_EQ(run.Shown("resumed"), kOpen1);
  EXPECT_EQ(run.Fields("resumed")["isShowingAd"], true);
  EXPECT_EQ(run.Snap("again")["ads"]["units"]["admob"]["desktop-admob-app-open-1"]["shows"], 1)
      << "a resume while the ad is on screen shows nothing more";
  EXPECT_EQ(run.Shown("dismissed"), "");
  EXPECT_EQ(run.Fields("dismissed")["isShowingAd"], false);
  EXPECT_EQ(run.Loads("dismissed", "admob", "desktop-admob-app-open-1"), 2);
  EXPECT_EQ(run.Shown("too-soon"), "");
  EXPECT_EQ(run.Shown("later"), kOpen1);
}

TEST(AppOpenFlow, WithinThreeSecondsOfADismissalAResumeShowsNothingEvenWithAnAdLoaded) {
  auto run = PlayAds(
      "wait 3\n"
      "resume\n"
      "frames 2\n"
      "ads close\n"
      "wait 1\n"
      "snap reloaded\n"
      "resume\n"
      "frames 2\n"
      "snap soon\n"
      "wait 2.1\n"
      "resume\n"
      "frames 2\n"
      "snap later\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(run.Snap("reloaded")["ads"]["units"]["admob"]["desktop-admob-app-open-1"]["state"], "loaded");
  EXPECT_EQ(run.Shown("soon"), "");
  EXPECT_EQ(run.Shown("later"), kOpen1);
}

TEST(AppOpenFlow, ADismissedUnitTwoAdAsksForUnitOneAgain) {
  auto run = PlayAds(
      "ads admob admobAppOpenAdID fill off\n"
      "wait 3\n"
      "resume\n"
      "frames 2\n"
      "snap shown\n"
      "ads close\n"
      "frames 2\n"
      "snap dismissed\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(run.Shown("shown"), "admob app-open desktop-admob-app-open-2");
  EXPECT_EQ(run.Loads("dismissed", "admob", "desktop-admob-app-open-1"),
            run.Loads("shown", "admob", "desktop-admob-app-open-1") + 1);
}

// After each kind of full-screen ad: is an app-open ad shown on the resume its own close brings
// (the game was paused under it), or on a resume 1 s and 4 s later?
TEST(AppOpenFlow, OnlySomeFullScreenAdsPermitTheNextAppOpenAd) {
  struct Case {
    const char* setup;
    const char* show;
    bool soon, later;
  };
  const Case cases[] = {
      {"", "ads call ShowInterstitial", false, true},  // AdMob interstitial: permit
      {"ads admob admobInterstitialID1 fill off\nads admob admobInterstitialID2 fill off\n"
       "ads videoads videoAdsInterStitialId fill off\n",
       "ads call ShowInterstitial", false, false},  // Facebook interstitial: none
      {"ads admob admobInterstitialID1 fill off\nads admob admobInterstitialID2 fill off\n",
       "ads call ShowInterstitial", false, true},  // VideoAds interstitial: permit
      {"ads manager usingRewardedAd false\n", "ads call FetchAndCheckRewardedAd 500Coins", false,
       false},  // AdMob rewarded (after the wait): none
  };
  for (const Case& c : cases) {
    auto run = PlayAds(std::string("ads * * duration 0\n") + c.setup + "wait 3\n" + c.show +
                       "\n"
                       "wait 5.6\n"
                       "snap on-screen\n"
                       "ads close\n"
                       "frames 2\n"
                       "snap closed\n"
                       "wait 1\n"
                       "resume\n"
                       "frames 2\n"
                       "snap soon\n"
                       "wait 3\n"
                       "resume\n"
                       "frames 2\n"
                       "snap later\n");
    ASSERT_EQ(run.result.exitCode, 0) << c.setup << run.result.output;
    EXPECT_NE(run.Shown("on-screen"), "") << c.setup;
    EXPECT_EQ(run.Shown("closed"), "") << c.setup;
    EXPECT_EQ(run.Shown("soon") == kOpen1, c.soon) << c.setup;
    EXPECT_EQ(run.Shown("later") == kOpen1, c.later) << c.setup;
  }
}

// The game is paused under a full-screen ad and resumed when it closes, with no resume of the
// player's: an app-open ad follows only the ad that left app-open ads permitted.
TEST(AppOpenFlow, TheResumeAtAnAdsCloseFollowsTheAppOpenRules) {
  struct Case {
    const char* setup;
    const char* show;
    bool appOpenFollows;
  };
  const Case cases[] = {
      {"", "ads call ShowInterstitial", false},
      {"ads manager usingRewardedAd false\nads admob admobRewardedID fill off\n",
       "ads call FetchAndCheckRewardedAd 500Coins", true},  // the Facebook video clears no permit
  };
  for (const Case& c : cases) {
    auto run = PlayAds(std::string("ads * * duration 0\n") + c.setup + "wait 3\n" + c.show +
                       "\n"
                       "wait 5.6\n"
                       "snap on-screen\n"
                       "ads close\n"
                       "frames 3\n"
                       "snap closed\n");
    ASSERT_EQ(run.result.exitCode, 0) << c.setup << run.result.output;
    EXPECT_NE(run.Shown("on-screen"), "") << c.setup;
    EXPECT_EQ(run.Shown("closed") == kOpen1, c.appOpenFollows) << c.setup;
  }
}

TEST(AppOpenFlow, UnitTwoStandsInWhenUnitOneCannotLoad) {
  auto run = PlayAds(
      "ads admob admobAppOpenAdID fill off\n"
      "wait 3\n"
      "resume\n"
      "frames 2\n"
      "snap resumed\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(run.Shown("resumed"), "admob app-open desktop-admob-app-open-2");
  EXPECT_EQ(run.Fields("resumed")["isShowingAd2"], true);
}

}  // namespace
