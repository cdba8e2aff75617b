// Interstitials through the headless game: the load chain, the show order behind the half
// second of loading picture, and what a close starts.
#include <gtest/gtest.h>

#include "ads_scenario.h"

namespace {

using adstest::PlayAds;

// Which source is shown when the sources before it could not fill.
TEST(InterstitialFlow, EachSourceStandsInWhenTheOnesBeforeItFail) {
  // One run of the game: the sources in `unfilled`, separated by "|", are switched off, and
  // `shown` is what must then be on screen, empty for nothing.
  struct Case {
    const char* unfilled;  // sources that never fill
    const char* shown;
  };
  // Each row adds the source shown by the row before it to the failing ones, which spells out the
  // show order: unit 1, unit 2, VideoAds, Facebook, unit 3. The last row switches off whole
  // networks, so nothing is left to show.
  const Case cases[] = {
      {"", "admob interstitial desktop-admob-interstitial-1"},
      {"admob admobInterstitialID1", "admob interstitial desktop-admob-interstitial-2"},
      {"admob admobInterstitialID1|admob admobInterstitialID2", "videoads interstitial desktop-videoads-interstitial"},
      {"admob admobInterstitialID1|admob admobInterstitialID2|videoads videoAdsInterStitialId",
       "facebook interstitial desktop-facebook-interstitial"},
      {"admob admobInterstitialID1|admob admobInterstitialID2|videoads videoAdsInterStitialId|"
       "facebook facebookInterstitialID",
       "admob interstitial desktop-admob-interstitial-3"},
      {"admob *|videoads *|facebook *", ""},
  };
  for (const Case& c : cases) {
    std::string script;
    std::string list = c.unfilled;
    // Turns the "|" list into one script line per source. `at` stays 0 because `list` itself loses
    // its first entry each time round, and an entry without a bar after it is the last. "admob
    // admobInterstitialID1|admob admobInterstitialID2" gives two "fill off" lines; an empty list
    // gives none.
    for (size_t at = 0; !list.empty();) {
      size_t bar = list.find('|', at);
      script += "ads " + list.substr(0, bar) + " fill off\n";
      list = bar == std::string::npos ? "" : list.substr(bar + 1);
    }
    // The snapshots bracket the half second of loading picture: "waiting" comes one frame and 0.45
    // s after the call, about 0.47 s, and "shown" 0.1 s later, about 0.57 s.
    script +=
        "wait 3\n"
        "ads call ShowInterstitial\n"
        "frames 1\n"
        "snap asked\n"
        "wait 0.45\n"
        "snap waiting\n"
        "wait 0.1\n"
        "snap shown\n";
    auto run = PlayAds(script);
    ASSERT_EQ(run.result.exitCode, 0) << c.unfilled << run.result.output;
    // False only for the row where nothing fills. Then the loading picture must not appear either,
    // since it would announce an ad that never comes.
    const bool any = *c.shown != '\0';
    EXPECT_EQ(run.Drew("asked", adstest::kLoadingAd), any) << c.unfilled;
    EXPECT_EQ(run.Drew("waiting", adstest::kLoadingAd), any) << c.unfilled;
    EXPECT_EQ(run.Shown("waiting"), "") << c.unfilled;
    EXPECT_FALSE(run.Drew("shown", adstest::kLoadingAd)) << c.unfilled;
    EXPECT_EQ(run.Shown("shown"), c.shown) << c.unfilled;
    // Showing an interstitial withdraws the permit for app-open ads; a call that shows nothing
    // leaves it in place.
    EXPECT_EQ(run.Fields("shown")["showAppOpenAd"], !any) << c.unfilled;
  }
}

// Follows the load chain to its end: unit 1, unit 2, Facebook, unit 3, each asked once. The last
// failure must not start the chain over, which would raise the counts within the 3 s.
TEST(InterstitialFlow, FailedUnitsArePassedAlongTheChainOnce) {
  auto run = PlayAds(
      "ads admob * fill off\n"
      "ads facebook facebookInterstitialID fill off\n"
      "wait 3\n"
      "snap settled\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(run.Loads("settled", "admob", adstest::kInt1), 1);
  EXPECT_EQ(run.Loads("settled", "admob", adstest::kInt2), 1);
  EXPECT_EQ(run.Loads("settled", "facebook", "desktop-facebook-interstitial"), 1);
  EXPECT_EQ(run.Loads("settled", "admob", adstest::kInt3), 1);
  // A failure has to clear the unit's loading flag, because a unit marked as loading is passed
  // over by the next request.
  for (const char* flag :
       {"isInterstitial1Loading", "isInterstitial2Loading", "isInterstitial3Loading", "isFacebookInterstitalLoading"})
    EXPECT_EQ(run.Fields("settled")[flag], false) << flag;
}

// The two frames after the close and the 2.9 s wait make about 2.93 s, when the permit is still
// withheld; 0.2 s later it is back. The pair of snapshots therefore pins the delay between 2.93 s
// and 3.13 s after the close.
TEST(InterstitialFlow, ACloseAsksForUnitOneAgainAndPermitsAppOpenAdsLater) {
  auto run = PlayAds(
      "wait 3\n"
      "ads call ShowInterstitial\n"
      "wait 1\n"
      "ads close\n"
      "frames 2\n"
      "snap closed\n"
      "wait 2.9\n"
      "snap before-permit\n"
      "wait 0.2\n"
      "snap permitted\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(run.Shown("closed"), "");
  EXPECT_EQ(run.Fields("closed")["isInterstitial1Loading"], true);
  // One load from the start of the run and one from the close.
  EXPECT_EQ(run.Loads("closed", "admob", adstest::kInt1), 2);
  EXPECT_EQ(run.Fields("before-permit")["showAppOpenAd"], false);
  EXPECT_EQ(run.Fields("permitted")["showAppOpenAd"], true);
}

// Gives the state of an AdMob unit in the named snapshot, or an empty string for a unit with no
// entry. The check covers the unit only; the "admob" entry itself is taken to be present.
std::string UnitState(const adstest::AdsRun& run, const std::string& snap, const std::string& unit) {
  const nlohmann::json& u = run.Snap(snap)["ads"]["units"]["admob"];
  return u.contains(unit) ? u[unit]["state"].get<std::string>() : "";
}

// An interstitial asked for and on screen ("shown"), then closed ("closed").
constexpr const char* kShowThenClose =
    "ads call ShowInterstitial\n"
    "wait 0.6\n"
    "snap shown\n"
    "ads close\n"
    "frames 2\n"
    "snap closed\n";

// Both units are made ready by timing: unit 1 needs a second, so the call at 0.5 s finds it busy
// and starts unit 2. By 2 s both have loaded. VideoAds is off so that the early call has nothing
// to show.
TEST(InterstitialFlow, WithUnitsOneAndTwoLoadedUnitOneShowsAndUnitTwoWaitsForALaterCall) {
  auto run = PlayAds(
      std::string("ads admob admobInterstitialID1 latency 1\n"
                  "ads videoads * fill off\n"
                  "wait 0.5\n"
                  "ads call ShowInterstitial\n"  // nothing ready: busy unit 1 passes the request to unit 2
                  "wait 1.5\n"
                  "snap both\n") +
      kShowThenClose);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(UnitState(run, "both", adstest::kInt1), "loaded");
  EXPECT_EQ(UnitState(run, "both", adstest::kInt2), "loaded");
  EXPECT_EQ(run.Shown("shown"), std::string("admob interstitial ") + adstest::kInt1);
  EXPECT_EQ(run.Loads("closed", "admob", adstest::kInt1), 2) << "the close asks for unit 1 again";
  EXPECT_EQ(UnitState(run, "closed", adstest::kInt2), "loaded");
  // Still the single load from the early call: the close asks for unit 1 and leaves the ad waiting
  // in unit 2 untouched.
  EXPECT_EQ(run.Loads("closed", "admob", adstest::kInt2), 1);
}

// Whichever source was shown, its close goes back to the head of the chain. The rows switch
// VideoAds off wherever Facebook or unit 3 is wanted, because VideoAds comes before both in the
// show order.
TEST(InterstitialFlow, EveryInterstitialCloseAsksForUnitOneAgain) {
  struct Case {
    const char* source;
    const char* unfilled;  // "ads ... fill off" lines
    std::string shown;
  };
  const Case cases[] = {
      {"unit 2", "ads admob admobInterstitialID1 fill off\n", std::string("admob interstitial ") + adstest::kInt2},
      {"Facebook",
       "ads admob admobInterstitialID1 fill off\nads admob admobInterstitialID2 fill off\nads videoads * fill off\n",
       "facebook interstitial desktop-facebook-interstitial"},
      {"unit 3",
       "ads admob admobInterstitialID1 fill off\nads admob admobInterstitialID2 fill off\nads videoads * fill off\n"
       "ads facebook facebookInterstitialID fill off\n",
       std::string("admob interstitial ") + adstest::kInt3},
  };
  for (const Case& c : cases) {
    auto run = PlayAds(std::string(c.unfilled) +
                       "wait 3\n"
                       "snap before\n" +
                       kShowThenClose);
    ASSERT_EQ(run.result.exitCode, 0) << c.source << run.result.output;
    EXPECT_EQ(run.Shown("shown"), c.shown) << c.source;
    EXPECT_EQ(run.Shown("closed"), "") << c.source;
    // Compared with the count before the show, so the test does not depend on how many loads the
    // start made. Unit 1 still cannot fill here, but the request alone raises the count.
    EXPECT_EQ(run.Loads("closed", "admob", adstest::kInt1), run.Loads("before", "admob", adstest::kInt1) + 1)
        << c.source;
  }
}

// Unit 3 is asked before 1 s and needs 4 s, so it is still loading while the second chain runs and
// has loaded by 5 s. Without the loading check, the second chain would ask for it again and the
// count would be 2.
TEST(InterstitialFlow, UnitThreeIsNotAskedAgainWhileItLoads) {
  auto run = PlayAds(
      "ads admob admobInterstitialID1 fill off\n"
      "ads admob admobInterstitialID2 fill off\n"
      "ads facebook facebookInterstitialID fill off\n"
      "ads videoads * fill off\n"
      "ads admob admobInterstitialID3 latency 4\n"
      "wait 1\n"
      "snap loading\n"
      "ads call ShowInterstitial\n"  // nothing ready: the chain runs again up to unit 3
      "wait 1\n"
      "snap asked-again\n"
      "wait 3\n"
      "snap loaded\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(run.Fields("loading")["isInterstitial3Loading"], true);
  EXPECT_EQ(run.Loads("loading", "admob", adstest::kInt3), 1);
  EXPECT_EQ(run.Loads("asked-again", "admob", adstest::kInt1), 2) << "the chain ran again";
  // Facebook's flag is clear again, so its second failure has already come and the chain has moved
  // on. This is what gives the unchanged count for unit 3 its meaning.
  EXPECT_EQ(run.Fields("asked-again")["isFacebookInterstitalLoading"], false) << "and reached unit 3";
  EXPECT_EQ(run.Loads("asked-again", "admob", adstest::kInt3), 1);
  EXPECT_EQ(run.Fields("asked-again")["isInterstitial3Loading"], true);
  EXPECT_EQ(UnitState(run, "loaded", adstest::kInt3), "loaded");
  EXPECT_EQ(run.Loads("loaded", "admob", adstest::kInt3), 1);
}

// At 1 s every AdMob and VideoAds unit is still loading, so the call finds nothing. It is not
// remembered: at 9 s the loads have arrived and the screen is still empty.
TEST(InterstitialFlow, NothingReadyShowsNothingNowOrLater) {
  auto run = PlayAds(
      "ads admob * latency 5\n"
      "ads videoads * latency 5\n"
      "wait 1\n"
      "ads call ShowInterstitial\n"
      "frames 1\n"
      "snap asked\n"
      "wait 8\n"
      "snap later\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_FALSE(run.Drew("asked", adstest::kLoadingAd));
  EXPECT_EQ(run.Fields("asked")["isInterstitial2Loading"], true) << "unit 1 was busy: the request moved on";
  EXPECT_EQ(run.Shown("later"), "");
  // Proves that an ad did become ready in the meantime; otherwise the empty screen above would say
  // nothing.
  EXPECT_EQ(run.Snap("later")["fields"]["AdsInappManager"]["isVideoAdsInterstitialLoaded"], true);
}

// AdMob and Facebook cannot fill, so both the interstitial and the rewarded request run out of
// other sources, and a request to VideoAds would show up in the snapshot. The text after "fail"
// comes back in the network's readiness.
TEST(InterstitialFlow, AFailedVideoAdsStartIsLoggedAndLeavesVideoAdsOutForTheRun) {
  auto run = PlayAds(
      "ads videoads init fail Blocked by test\n"
      "ads admob * fill off\n"
      "ads facebook * fill off\n"
      "wait 3\n"
      "expect-log VIDEO ADS INITIALIZATION FAILED...\n"
      "ads call ShowInterstitial\n"
      "ads call FetchAndCheckRewardedAd 500Coins\n"
      "wait 10\n"
      "snap later\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(run.Snap("later")["ads"]["networks"]["videoads"]["readiness"], "failed: Blocked by test");
  EXPECT_FALSE(run.Snap("later")["ads"]["units"].contains("videoads")) << "nothing was ever asked of VideoAds";
  EXPECT_EQ(run.Fields("later")["isVideoAdsInitialized"], false);
  EXPECT_EQ(run.Shown("later"), "");
}

}  // namespace
