/*
 * Checks how JSON text becomes an AdsConfig, which holds the manager's fields and the simulated
 * behaviour of each network. ParseAdsConfig takes the text and a name to use in its messages,
 * while LoadAdsConfig starts from a path. Faults in one input share a single log line: a bad field
 * falls back on its default while the others are still read, and text that cannot be used at all
 * gives defaults throughout. The tests open a LogCapture before parsing so that they can count and
 * read those lines.
 */
#include <gtest/gtest.h>

#include "engine/content.h"
#include "engine/log.h"
#include "sdk/ads/ads_config.h"

namespace {

TEST(AdsConfig, ShippedFileParsesCleanlyAndNamesEveryUnit) {
  engine::LogCapture log;
  sdk::AdsConfig c = sdk::LoadAdsConfig(engine::ContentPath("config/ads.json"));
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  for (const auto& [field, id] : c.manager.UnitAliases()) EXPECT_FALSE(id.empty()) << field;
  EXPECT_FALSE(c.manager.videoAdsGameId.empty());
  EXPECT_FALSE(c.manager.LoadingAd.empty());
  EXPECT_FALSE(c.manager.NoAdAvailable.empty());
  ASSERT_FALSE(c.simulation.admob.init.adapters.empty());
}

TEST(AdsConfig, BrokenTextLogsOneLineAndGivesDefaults) {
  // Valid JSON that is not an object, such as a list or null, is treated like broken text. The
  // last entry breaks off after a complete field, and that field must not survive from the
  // half-read text.
  const char* texts[] = {"", "{not json", "[1, 2]", "null", "{\"manager\": {\"admobBannerID\": \"x\""};
  for (const char* text : texts) {
    engine::LogCapture log;
    sdk::AdsConfig c = sdk::ParseAdsConfig(text, "test.json");
    EXPECT_EQ(log.Lines().size(), 1u) << text;
    EXPECT_TRUE(log.Contains("test.json")) << text;
    EXPECT_TRUE(c.manager.admobBannerID.empty()) << text;
    // One flag defaults to true and the other to false, so a config that was merely zeroed would
    // not pass.
    EXPECT_TRUE(c.manager.usingBannerAd) << text;
    EXPECT_FALSE(c.manager.usingRewardedAd) << text;
    EXPECT_TRUE(c.simulation.admob.defaults.fill) << text;
  }
}

TEST(AdsConfig, WrongFieldsKeepTheirDefaultsInOneLineWhileTheRestIsRead) {
  engine::LogCapture log;
  sdk::AdsConfig c = sdk::ParseAdsConfig(R"({
    "manager": {"admobBannerID": 5, "admobBanner2ID": "b2", "usingBannerAd": false,
                "selectAdmobAdPosition": 9, "FacebookBannerSize": 2},
    "simulation": {"admob": {"units": {"*": {"latency": "slow", "fill": false, "colour": 1}}},
                   "videoads": {"init": {"ok": false, "message": "down"}}}})",
                                         "cfg");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("admobBannerID"));
  // There are four faults: a number as the banner id, position 9 where 6 is the highest, a word as
  // latency and the unknown field colour. The line names the first and counts the other three.
  EXPECT_TRUE(log.Contains("3 more"));
  EXPECT_EQ(c.manager.admobBannerID, "");
  EXPECT_EQ(c.manager.admobBanner2ID, "b2");
  EXPECT_FALSE(c.manager.usingBannerAd);
  EXPECT_EQ(c.manager.selectAdmobAdPosition, 0);
  EXPECT_EQ(c.manager.FacebookBannerSize, 2);
  EXPECT_DOUBLE_EQ(c.simulation.admob.defaults.latency, 0.5);
  // Sits in the same object as the faulty latency, which shows that one bad field does not discard
  // its neighbours.
  EXPECT_FALSE(c.simulation.admob.defaults.fill);
  EXPECT_FALSE(c.simulation.videoAds.init.ok);
  EXPECT_EQ(c.simulation.videoAds.init.message, "down");
}

TEST(AdsConfig, UnitOverridesSitOnTopOfTheNetworkDefaults) {
  engine::LogCapture log;
  sdk::AdsConfig c = sdk::ParseAdsConfig(R"({"simulation": {"facebook": {"units": {
      "*": {"latency": 2, "duration": 3},
      "fb-int": {"fill": false, "error": "Server down", "reward": "unknown"}}}}})",
                                         "cfg");
  EXPECT_TRUE(log.Lines().empty());
  // A unit without an entry of its own gets the "*" values over the built-in ones: latency 2 from
  // "*", fill from the built-in default.
  const sdk::UnitSettings other = c.simulation.facebook.For("fb-other");
  EXPECT_TRUE(other.fill);
  EXPECT_DOUBLE_EQ(other.latency, 2);
  const sdk::UnitSettings fb = c.simulation.facebook.For("fb-int");
  EXPECT_FALSE(fb.fill);
  EXPECT_EQ(fb.error, "Server down");
  // Not set for fb-int, so latency 2 and duration 3 come through from "*" although the unit has
  // overrides of its own.
  EXPECT_DOUBLE_EQ(fb.latency, 2);
  EXPECT_DOUBLE_EQ(fb.duration, 3);
  EXPECT_EQ(fb.reward, sdk::RewardMode::Unknown);
}

TEST(AdsConfig, SecondsAndChoicesOutOfRangeAreOneLineNamingTheFieldAndKeepTheirDefaults) {
  using C = const sdk::AdsConfig&;
  struct Case {
    const char* json;
    const char* logged;  // after "ads config cfg: "
    bool (*fallback)(C);
  };
  // A bad value falls back one layer, not straight to the built-in default: v-1 gets duration 3
  // from "*". The large integers test narrowing: 4294967297 is 2^32 + 1 and would become an
  // acceptable 1 in 32 bits, and 18446744073709551615 is 2^64 - 1, which would read as -1 if
  // signed. The message must show the number as written.
  const Case cases[] = {
      {R"({"simulation": {"admob": {"units": {"*": {"latency": -1}}}}})",
       "simulation.admob.units.*.latency must be 0 to 86400 seconds (it is -1)",
       [](C c) { return c.simulation.admob.For("any").latency == 0.5; }},
      {R"({"simulation": {"videoads": {"units": {"*": {"duration": 3}, "v-1": {"duration": 1e300}}}}})",
       "simulation.videoads.units.v-1.duration must be 0 to 86400 seconds (it is 1e+300)",
       [](C c) { return c.simulation.videoAds.For("v-1").duration == 3; }},
      {R"({"simulation": {"facebook": {"units": {"*": {"twicegap": 86400.5}}}}})",
       "simulation.facebook.units.*.twicegap must be 0 to 86400 seconds (it is 86400.5)",
       [](C c) { return c.simulation.facebook.defaults.twiceGap == 0; }},
      {R"({"simulation": {"admob": {"init": {"latency": -0.25, "ok": false}}}})",
       "simulation.admob.init.latency must be 0 to 86400 seconds (it is -0.25)",
       [](C c) { return c.simulation.admob.init.latency == 0.2 && !c.simulation.admob.init.ok; }},
      {R"({"manager": {"selectAdmobAdPosition": 4294967297}})",
       "manager.selectAdmobAdPosition must be 0 to 6 (it is 4294967297)",
       [](C c) { return c.manager.selectAdmobAdPosition == 0; }},
      {R"({"manager": {"FacebookBannerPosition": 18446744073709551615}})",
       "manager.FacebookBannerPosition must be 0 to 2 (it is 18446744073709551615)",
       [](C c) { return c.manager.FacebookBannerPosition == 0; }},
      {R"({"manager": {"FacebookBannerSize": -1, "usingBannerAd": false}})",
       "manager.FacebookBannerSize must be 0 to 2 (it is -1)",
       [](C c) { return c.manager.FacebookBannerSize == 0 && !c.manager.usingBannerAd; }},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count of one line from including earlier cases.
    engine::LogCapture log;
    const sdk::AdsConfig config = sdk::ParseAdsConfig(c.json, "cfg");
    ASSERT_EQ(log.Lines().size(), 1u) << c.json;
    EXPECT_TRUE(log.Contains(std::string("ads config cfg: ") + c.logged)) << log.Lines().front();
    EXPECT_TRUE(c.fallback(config)) << c.json;
  }
  engine::LogCapture log;
  // The limits themselves are allowed: position 6, latency 86400 and zero for both latency and
  // duration must pass without a log line.
  const sdk::AdsConfig edges = sdk::ParseAdsConfig(
      R"({"manager": {"selectAdmobAdPosition": 6},
          "simulation": {"admob": {"init": {"latency": 0}, "units": {"*": {"latency": 86400, "duration": 0}}}}})",
      "cfg");
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(edges.manager.selectAdmobAdPosition, 6);
  EXPECT_EQ(edges.simulation.admob.defaults.latency, 86400);
  EXPECT_EQ(edges.simulation.admob.init.latency, 0);
}

TEST(AdsConfig, MissingFileLogsOneLine) {
  engine::LogCapture log;
  sdk::AdsConfig c = sdk::LoadAdsConfig("/nonexistent/ads.json");
  // A file that cannot be read behaves like broken text: one line in the log and a config that can
  // still be used, holding defaults.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(c.manager.admobInterstitialID1.empty());
}

}  // namespace
