// Banners through the headless game: which one is on screen, across scene loads, and the
// delayed AdMob retries after Facebook failures.
#include <gtest/gtest.h>

#include "ads_scenario.h"

namespace {

using adstest::PlayAds;

// Joins the snapshot's banners in list order as "network unitId slot", comma separated, so one
// string comparison checks which banners are up, where, and that no extra one is there. An empty
// string means no banner.
std::string Banners(const nlohmann::json& snap) {
  std::string s;
  for (const auto& b : snap["ads"]["banners"])
    s += (s.empty() ? "" : ",") + b["network"].get<std::string>() + " " + b["unitId"].get<std::string>() + " " +
         b["slot"].get<std::string>();
  return s;
}

// A ShowBanner call in each newly loaded scene must leave the same single banner up; a second one
// would appear after a comma in the compared string.
TEST(BannerFlow, TheBestBannerStaysOnScreenInMenuAndMatch) {
  struct Case {
    const char* setup;
    const char* banner;
  };
  // Each row removes one more source: unit 1, then unit 2, after which Facebook stands in. With
  // isUsingAdaptiveBanner false the same two failures end with no banner at all. The last row
  // changes only the position, and 0 gives the top slot.
  const Case cases[] = {
      {"", "admob desktop-admob-banner-1 bottom"},
      {"ads admob admobBannerID fill off\n", "admob desktop-admob-banner-2 bottom"},
      {"ads admob admobBannerID fill off\nads admob admobBanner2ID fill off\n",
       "facebook desktop-facebook-banner bottom"},
      {"ads admob admobBannerID fill off\nads admob admobBanner2ID fill off\n"
       "ads manager isUsingAdaptiveBanner false\n",
       ""},
      {"ads manager selectAdmobAdPosition 0\n", "admob desktop-admob-banner-1 top"},
  };
  for (const Case& c : cases) {
    // The setup lines come first so that they are in force before the first banner request. The
    // "start" snapshot falls at 3.4 s (0.9 + 2.5), late enough for both AdMob units to fail and
    // Facebook to load.
    auto run = PlayAds(std::string(c.setup) +
                       "wait 0.9\n"
                       "snap early\n"
                       "wait 2.5\n"
                       "snap start\n"
                       "load Menu\n"
                       "wait-scene Menu\n"
                       "ads call ShowBanner\n"
                       "wait 1\n"
                       "snap menu\n"
                       "load City\n"
                       "wait-scene City\n"
                       "ads call ShowBanner\n"
                       "wait 1\n"
                       "snap match\n");
    ASSERT_EQ(run.result.exitCode, 0) << c.setup << run.result.output;
    EXPECT_EQ(Banners(run.Snap("early")), "") << "the first request waits a second: " << c.setup;
    EXPECT_EQ(Banners(run.Snap("start")), c.banner) << c.setup;
    EXPECT_EQ(Banners(run.Snap("menu")), c.banner) << c.setup;
    EXPECT_EQ(Banners(run.Snap("match")), c.banner) << c.setup;
  }
}

// The chain fails at about 1.7 s (the banner request at 1.1 s, then unit 1, unit 2 and
// Facebook, 0.2 s each); the menu's own banner request adds one more Facebook failure.
TEST(BannerFlow, FacebookFailuresRetryAdmobThreeTimesThenNever) {
  // The first failure at about 1.7 s puts the first retry at about 26.7 s, so the snapshots at
  // 26.5 s and 27 s lie on either side of it. The 400 s wait outlasts the two remaining retries.
  auto run = PlayAds(
      "ads admob admobBannerID fill off\n"
      "ads admob admobBanner2ID fill off\n"
      "ads facebook facebookBannerID fill off\n"
      "wait 26.5\n"
      "snap before-retry\n"
      "wait 0.5\n"
      "snap first-retry\n"
      "wait 400\n"
      "snap end\n"
      "ads call ShowBanner\n"
      "wait 200\n"
      "snap much-later\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  // Loads counts requests, not fills: unit 1 never fills in this run and still counts 1 here.
  EXPECT_EQ(run.Loads("before-retry", "admob", adstest::kBanner1), 1);
  EXPECT_EQ(run.Loads("first-retry", "admob", adstest::kBanner1), 2) << "25 s after the first failure";
  EXPECT_EQ(run.Loads("end", "admob", adstest::kBanner1), 4) << "three retries in all";
  EXPECT_EQ(run.Fields("end")["admobBannerRefreshMultiplier"], 3);
  EXPECT_EQ(run.Loads("much-later", "admob", adstest::kBanner1), 4) << "a later failure retries nothing";
  // The ShowBanner call after the retries are used up goes to Facebook once and fails. That
  // failure starts no new AdMob retry, although 200 s pass.
  EXPECT_EQ(run.Loads("much-later", "facebook", "desktop-facebook-banner"),
            run.Loads("end", "facebook", "desktop-facebook-banner") + 1);
  EXPECT_TRUE(run.Snap("much-later")["ads"]["banners"].empty());
}

// With usingBannerAd off, nothing is requested at start, so unit 1 has no load to its name. The
// later ShowBanner call then finds no AdMob banner and goes to Facebook, even though AdMob never
// failed.
TEST(BannerFlow, WithoutBannersAtStartTheFirstRequestGoesToFacebook) {
  auto run = PlayAds(
      "ads manager usingBannerAd false\n"
      "wait 3\n"
      "snap start\n"
      "ads call ShowBanner\n"
      "wait 1\n"
      "snap asked\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(run.Fields("start")["isBannerShowing"], false);
  EXPECT_EQ(run.Loads("start", "admob", adstest::kBanner1), 0);
  EXPECT_EQ(Banners(run.Snap("asked")), "facebook desktop-facebook-banner bottom");
}

// Unit 1 takes 40 s to load, so it is still pending at 3 s and ready at 43 s. A slow unit is not a
// failed one: the chain does not move on to Facebook meanwhile. One frame after ShowBanner is
// enough because the banner is already loaded.
TEST(BannerFlow, ShowBannerPrefersUnitOneAndDropsTheFacebookBanner) {
  auto run = PlayAds(
      "ads admob admobBannerID latency 40\n"
      "ads admob admobBanner2ID fill off\n"
      "wait 3\n"
      "snap facebook\n"
      "wait 40\n"
      "ads call ShowBanner\n"
      "frames 1\n"
      "snap admob\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(Banners(run.Snap("facebook")), "") << "unit 1 is still loading, nothing failed yet";
  EXPECT_EQ(Banners(run.Snap("admob")), "admob desktop-admob-banner-1 bottom");
  EXPECT_EQ(run.Fields("admob")["isBannerLoaded"], false);
}

// The Facebook banner on screen (the first chain failed, a later request loaded it), then unit
// 1 back through the delayed retry: both are up until ShowBanner keeps unit 1 only.
TEST(BannerFlow, ShowBannerRemovesTheFacebookBannerWhenUnitOneIsThere) {
  // All three sources fail by about 1.7 s, which sets the AdMob retry for about 26.7 s. Facebook
  // and unit 1 can fill from 3 s on, but ShowBanner asks only Facebook, as the snapshot at 4 s
  // shows. At 28 s the retry has brought unit 1 back beside it.
  auto run = PlayAds(
      "ads admob admobBannerID fill off\n"
      "ads admob admobBanner2ID fill off\n"
      "ads facebook facebookBannerID fill off\n"
      "wait 3\n"
      "ads facebook facebookBannerID fill on\n"
      "ads admob admobBannerID fill on\n"
      "ads call ShowBanner\n"
      "wait 1\n"
      "snap facebook\n"
      "wait 24\n"
      "snap both\n"
      "ads call ShowBanner\n"
      "frames 1\n"
      "snap unit-one\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(Banners(run.Snap("facebook")), "facebook desktop-facebook-banner bottom");
  // The order matters in this comparison: Facebook is listed first because it came up first.
  EXPECT_EQ(Banners(run.Snap("both")), "facebook desktop-facebook-banner bottom,admob desktop-admob-banner-1 bottom");
  EXPECT_EQ(Banners(run.Snap("unit-one")), "admob desktop-admob-banner-1 bottom");
  EXPECT_EQ(run.Fields("unit-one")["isBannerLoaded"], false);
}

}  // namespace
