// A full-screen ad in a match owns the screen: the player's taps on it (over the dresses tab,
// and on its close control, which sits over Done!) reach nothing of the match, nor does a tap
// landing just after the ad has gone, and the match plays on normally after that.
#include <gtest/gtest.h>

#include "ads_scenario.h"

namespace {

using adstest::PlayAds;

const std::string kCityWithAnAd = std::string("ads * * duration 0\n") + testsupport::kPastFirstRun +
                                  "pref-set TipPanel int 1\n"
                                  "load City\n"
                                  "wait-scene City 5\n"
                                  "wait 3\n"
                                  "ads call ShowInterstitial\n"
                                  "wait-ad 2\n";

bool Active(const adstest::AdsRun& run, const std::string& snap, const std::string& suffix) {
  for (const auto& path : run.Snap(snap)["objects"])
    if (path.get<std::string>().ends_with(suffix)) return true;
  return false;
}

TEST(AdCoverFlow, TapsOnTheAdReachNothingBelowAndTheMatchPlaysOnAfterIt) {
  auto run = PlayAds(std::string(kCityWithAnAd) +
                     "tap-ad body GotoContentdressesContent\n"
                     "snap tapped\n"
                     "tap-ad close\n"
                     "frames 2\n"
                     "snap closed\n"
                     "wait 0.3\n"
                     "tap GotoContentdressesContent\n"
                     "frames 2\n"
                     "snap dresses\n"
                     "tap CompleteGame\n"
                     "wait-active Canvas/completePanel/resultBanner 40\n"
                     "snap result\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(run.Shown("tapped"), "admob interstitial desktop-admob-interstitial-1") << "the ad's click keeps it up";
  EXPECT_EQ(run.Snap("tapped")["ads"]["units"]["admob"]["desktop-admob-interstitial-1"]["lastEvent"], "clicked");
  EXPECT_FALSE(Active(run, "tapped", "/dressesContent"));
  EXPECT_EQ(run.Shown("closed"), "");
  EXPECT_FALSE(Active(run, "closed", "/dressesContent"));
  EXPECT_EQ(run.Snap("closed")["fields"]["GameManager"]["gameCompleted"], false) << "Done! under the close";
  EXPECT_TRUE(Active(run, "dresses", "/dressesContent")) << "the next tap is the game's";
  EXPECT_EQ(run.Snap("result")["fields"]["GameManager"]["gameCompleted"], true);
}

TEST(AdCoverFlow, ATapJustAfterTheAdWentByItselfReachesNothingBelowItsClose) {
  // The ad ends on its own while the player reaches for its close control, which lies over
  // Done!: her tap lands on the match. For a moment after the ad has gone taps are ignored.
  struct Case {
    const char* after;  // between the ad leaving and the tap
    bool finished;      // the tap reached Done!
  };
  const Case cases[] = {
      {"", false},
      {"wait 0.2\n", false},
      {"wait 0.3\n", true},
  };
  for (const Case& c : cases) {
    auto run = PlayAds(std::string(kCityWithAnAd) + "ads close\n" + c.after +
                       "input press 488 58\n"
                       "frames 1\n"
                       "input release 488 58\n"
                       "frames 2\n"
                       "snap tapped\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    EXPECT_EQ(run.Shown("tapped"), "") << c.after;
    EXPECT_EQ(run.Snap("tapped")["fields"]["GameManager"]["gameCompleted"], c.finished) << c.after;
  }
}

TEST(AdCoverFlow, TheRunnersTapJustAfterAnAdFailsWithTheReason) {
  auto run = PlayAds(std::string(kCityWithAnAd) + "ads close\ntap CompleteGame\n");
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_NE(run.result.output.find("tap CompleteGame: the screen takes no tap in the first 0.3 s after"),
            std::string::npos)
      << run.result.output;
}

TEST(AdCoverFlow, TheRunnersTapOnAGameControlUnderTheAdFailsAsCovered) {
  auto run = PlayAds(std::string(kCityWithAnAd) + "tap CompleteGame\n");
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_NE(run.result.output.find("tap CompleteGame: covered by the ad"), std::string::npos) << run.result.output;
}

}  // namespace
