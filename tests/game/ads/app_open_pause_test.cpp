// App-open ads and the pause a full-screen ad brings: the game is paused while an ad covers the
// screen and resumed when it goes, and that resume follows the app-open rules like any other.
#include <gtest/gtest.h>

#include "ads_world.h"
#include "engine/game_object.h"

namespace {

using adstest::AdsWorld;
using Kind = engine::InputEvent::Kind;

// Writes down every pause and resume the game hears.
class PauseLog : public engine::Component {
  ENGINE_COMPONENT(PauseLog)
 public:
  std::string log;
  void OnApplicationPause(bool paused) override { log += paused ? "pause " : "resume "; }
};

class AppOpen : public AdsWorld {
 protected:
  void SetUp() override {
    alsoBuild = [] { engine::GameObject::Create("PauseLog")->AddComponent<PauseLog>(); };
    config.simulation.admob.defaults.duration = 0;
    config.simulation.videoAds.defaults.duration = 0;
    config.simulation.facebook.defaults.duration = 0;
  }
  std::string& Log() { return world->FindAll<PauseLog>().front()->log; }
  void Resume() { world->Step(1.0 / 60, {{Kind::Resume, {}, {}}}); }
};

TEST_F(AppOpen, WithBothUnitsLoadedUnitOneIsShownAndUnitTwoWaits) {
  config.simulation.admob.units[config.manager.admobAppOpenAdID].fill = false;
  Start();
  Run(3);  // unit 1 failed, unit 2 stood in
  ASSERT_TRUE(manager->IsAdAvailableAppOpen2());
  Cmd("ads admob admobAppOpenAdID fill on");
  manager->RequestAppOpenAd();
  Run(0.3);
  ASSERT_TRUE(manager->IsAdAvailableAppOpen());
  Resume();
  EXPECT_EQ(Shown(), "admobAppOpenAdID");
  Cmd("ads close");
  Run(0.3);
  EXPECT_TRUE(manager->IsAdAvailableAppOpen()) << "unit 1 loaded again";
  EXPECT_TRUE(manager->IsAdAvailableAppOpen2()) << "unit 2's ad waits for a later resume";
}

// Each full-screen ad pauses the game while it is on screen; the resume its close brings is a
// resume like any other, so only the app-open rules decide whether an app-open ad follows.
TEST_F(AppOpen, AFullScreenAdPausesTheGameAndItsCloseResumesIt) {
  struct Case {
    const char* name;
    std::vector<std::string> failing;  // the manager's fields of units that do not fill
    bool interstitial;                 // shown by ShowInterstitial, else a "500Coins" request
    const char* shown;
    bool appOpenAtClose;
  };
  const Case cases[] = {
      {"AdMob interstitial", {}, true, "admobInterstitialID1", false},
      {"VideoAds interstitial",
       {"admobInterstitialID1", "admobInterstitialID2"},
       true,
       "videoAdsInterStitialId",
       false},
      {"Facebook interstitial",
       {"admobInterstitialID1", "admobInterstitialID2", "videoAdsInterStitialId"},
       true,
       "facebookInterstitialID",
       false},
      {"VideoAds rewarded", {}, false, "videoAdsRewardedId", false},
      // The Facebook video alone leaves app-open ads permitted: one follows at once.
      {"Facebook rewarded", {"videoAdsRewardedId", "admobRewardedID"}, false, "facebookRewardedID", true},
  };
  for (const Case& c : cases) {
    config.manager.usingRewardedAd = std::string(c.shown) == "videoAdsRewardedId";
    for (const auto& [field, id] : config.manager.UnitAliases())
      for (auto* n : {&config.simulation.admob, &config.simulation.videoAds, &config.simulation.facebook})
        n->units[id].fill = std::find(c.failing.begin(), c.failing.end(), field) == c.failing.end();
    Start();
    Run(2.5);  // everything that fills has loaded, the app-open ad too
    if (c.interstitial) manager->ShowInterstitial();
    else manager->FetchAndCheckRewardedAd("500Coins");
    Run(c.interstitial || std::string(c.shown) == "videoAdsRewardedId" ? 0.6 : 5.1);
    ASSERT_EQ(Shown(), c.shown) << c.name;
    EXPECT_EQ(Log(), "pause ") << c.name;
    Cmd("ads close");
    Run(0.1);
    EXPECT_EQ(Log(), "pause resume " + std::string(c.appOpenAtClose ? "pause " : "")) << c.name;
    EXPECT_EQ(Shown(), c.appOpenAtClose ? "admobAppOpenAdID" : "") << c.name;
    Restart();
  }
}

TEST_F(AppOpen, TheAppOpenAdsOwnCloseBringsNoSecondOne) {
  Start();
  Run(2.5);
  Resume();
  ASSERT_EQ(Shown(), "admobAppOpenAdID");
  Cmd("ads close");
  Run(0.5);  // unit 1 has loaded again, and the close's resume has come
  EXPECT_EQ(Log(), "resume pause resume ");
  EXPECT_TRUE(manager->IsAdAvailableAppOpen());
  EXPECT_EQ(Shown(), "");
  Run(3);
  Resume();
  EXPECT_EQ(Shown(), "admobAppOpenAdID") << "a later resume, after the permit";
}

}  // namespace
