// Networks that misbehave: answers that never come, come twice, come for objects already
// destroyed, or come inside the request. The game never crashes, the waiting pictures always
// go, and no reward is paid twice.
#include <gtest/gtest.h>

#include <fstream>

#include "ads_scenario.h"
#include "engine/content.h"

namespace {

using adstest::PlayAds;

TEST(Robustness, EveryMisbehaviourEndsCleanlyWithoutDoubleRewards) {
  struct Case {
    const char* setup;
    int coins;  // two rewarded requests, each paying at most once
  };
  const Case cases[] = {
      {"ads * * never on\n", 0},
      {"ads * init never on\n", 0},
      {"ads * * twice on\nads * init twice on\n", 1000},
      {"ads * * twice on\nads * * twicegap 0.5\n", 1000},
      {"ads * * late on\n", 1000},
      {"ads * * late on\nads * * twice on\nads * * twicegap 0.3\n", 1000},
      {"ads * * sync on\nads * * fill off\n", 0},
      {"ads * * sync on\nads * * showfail on\n", 0},
      {"ads * * showfail on\n", 0},
  };
  for (const Case& c : cases) {
    auto run = PlayAds(std::string("ads * * duration 1\n") + c.setup +
                       "wait 3\n"
                       "ads call ShowInterstitial\n"
                       "ads call ShowBanner\n"
                       "wait 3\n"
                       "ads call FetchAndCheckRewardedAd 500Coins\n"
                       "wait 8\n"
                       "ads call FetchAndCheckRewardedAd 500Coins\n"
                       "ads call ShowInterstitial\n"
                       "wait 8\n"
                       "pause\n"
                       "resume\n"
                       "wait 3\n"
                       "load Menu\n"
                       "wait-scene Menu\n"
                       "wait 4\n"
                       "snap end\n");
    ASSERT_EQ(run.result.exitCode, 0) << c.setup << run.result.output;
    const auto& f = run.Fields("end");
    EXPECT_EQ(f["isDisplayingAd"], false) << c.setup;
    EXPECT_EQ(f["isWaitingForRewarded"], false) << c.setup;
    EXPECT_EQ(f["isWaitingForNoAdAvailable"], false) << c.setup;
    EXPECT_FALSE(run.Drew("end", adstest::kLoadingAd)) << c.setup;
    EXPECT_FALSE(run.Drew("end", adstest::kNoAd)) << c.setup;
    EXPECT_EQ(run.Coins("end"), c.coins) << c.setup;
  }
}

// The grant is a flag, not a counter: reports that arrive again, in the same frame or later,
// pay once for the ad that was shown.
TEST(Robustness, RepeatedGrantsForOneAdPayOnce) {
  struct Case {
    const char* setup;
  };
  const Case cases[] = {
      {"ads videoads videoAdsRewardedId twice on\n"},
      {"ads videoads videoAdsRewardedId twice on\nads videoads videoAdsRewardedId twicegap 0.5\n"},
      {"ads manager usingRewardedAd false\nads admob admobRewardedID twice on\n"},
      {"ads manager usingRewardedAd false\nads admob admobRewardedID twice on\n"
       "ads admob admobRewardedID twicegap 0.5\nads admob admobRewardedID late on\n"},
      {"ads manager usingRewardedAd false\nads admob admobRewardedID fill off\n"
       "ads facebook facebookRewardedID twice on\nads facebook facebookRewardedID late on\n"},
  };
  for (const Case& c : cases) {
    auto run = PlayAds(std::string("ads * * duration 0\n") + c.setup +
                       "wait 3\n"
                       "ads call FetchAndCheckRewardedAd 500Coins\n"
                       "wait 5.1\n"
                       "ads close\n"
                       "wait 2\n"
                       "snap end\n");
    ASSERT_EQ(run.result.exitCode, 0) << c.setup << run.result.output;
    EXPECT_EQ(run.Coins("end"), 500) << c.setup;
  }
}

// A configuration whose times are out of range (an ad that would stay up for ever, answers
// from before they were asked) is one log line, and those times keep their defaults.
TEST(Robustness, AConfigurationWithTimesOutOfRangeKeepsTheDefaultTimes) {
  std::ifstream in(engine::ContentPath("config/ads.json"));
  nlohmann::json config = nlohmann::json::parse(in);
  config["simulation"]["admob"]["units"]["*"]["duration"] = 1e300;
  config["simulation"]["admob"]["units"]["*"]["latency"] = -3;
  config["simulation"]["admob"]["init"]["latency"] = 1e12;
  testsupport::PatchedContent content({{"config/ads.json", config.dump()}});
  testsupport::TempDir dir;
  auto r = testsupport::RunScenario(std::string(testsupport::kPastFirstRun) +
                                        "pref-set TipPanel int 1\nload City\n"
                                        "wait-scene City 5\nwait 3\nads call ShowInterstitial\nwait-ad 3\nframes 1\n",
                                    dir.Path(), 1, {"--content", content.Path()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("ads.json: simulation.admob.init.latency must be 0 to 86400 seconds (it is 1000000000000) "
                          "(and 2 more); those settings keep their defaults"),
            std::string::npos)
      << r.output;
  const double secondsLeft = r.dump["ads"]["shown"]["secondsLeft"].get<double>();
  EXPECT_GT(secondsLeft, 4);
  EXPECT_LE(secondsLeft, 5) << "an ad closes by itself after the default five seconds";
}

}  // namespace
