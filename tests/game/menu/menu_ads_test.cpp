// The menu and the advertising manager over the desktop ad stand-ins: the banner at the menu's
// start, the interstitial button that works only after the first scored match, the
// interstitial before a themed match, and the coins ad whose reward lands on the coin label.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content.h"
#include "game/ads/ad_networks.h"
#include "game/core/pref_keys.h"
#include "menu_fixture.h"
#include "support/quick_ads.h"

using engine::Preferences;
using game::MainMenuManager;
using menutest::MenuWorld;

namespace {
class MenuAds : public ::testing::Test {
 protected:
  void SetUp() override {
    w.withAds = true;
    game::AdNetworks::Install(w.world, testsupport::QuickAdsConfig());
  }
  void TearDown() override { game::AdNetworks::Uninstall(); }
  sdk::AdSimulator& Sim() { return *game::AdNetworks::Simulator(); }
  std::string OnScreenFormat() {
    auto s = Sim().OnScreen();
    return s ? sdk::FormatName(s->format) : "";
  }
  MenuWorld w;
};
}  // namespace

TEST_F(MenuAds, MenuStartAsksForTheBanner) {
  w.Load("Menu");
  w.Seconds(2);
  EXPECT_FALSE(Sim().Banners().empty());
}

TEST_F(MenuAds, InterstitialButtonWorksOnlyOnceTheFirstMatchWasScored) {
  struct Case {
    int firstTime;
    bool shown;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
    // One advertising manager serves every menu load of the run.
    Preferences::SetInt(game::keys::kFirstTime, c.firstTime);
    w.Load("Menu");
    w.Seconds(2);  // the interstitials load
    ASSERT_EQ(OnScreenFormat(), "");
    w.Menu()->ShowInterstitial();
    w.Seconds(1);
    EXPECT_EQ(OnScreenFormat(), c.shown ? "interstitial" : "") << c.firstTime;
    w.Seconds(3);  // the ad closes by itself
  }
}

TEST_F(MenuAds, ThemedMatchmakingShowsAnInterstitialOnTheVersusPanelTheFirstRunDoesNot) {
  for (int firstTime : {1, 0}) {
    Preferences::SetString(game::keys::kPlayerName, "Mia");
    Preferences::SetInt(game::keys::kFirstTime, firstTime);
    w.Load(firstTime ? "Menu" : "TutorialMenu");
    ASSERT_TRUE(w.RunUntil([&] { return OnScreenFormat().empty(); }, 10)) << "an earlier ad still showing";
    MainMenuManager* m = w.Menu();
    m->ModeisSelected(0);
    bool sawAd = false;
    ASSERT_TRUE(w.RunUntil(
        [&] {
          sawAd |= OnScreenFormat() == "interstitial";
          return w.world.ActiveSceneName() != (firstTime ? "Menu" : "TutorialMenu");
        },
        25));
    EXPECT_EQ(sawAd, firstTime == 1);
    EXPECT_EQ(w.world.ActiveSceneName(), firstTime ? "City" : "TutorialParty");
  }
}

TEST_F(MenuAds, CoinsAdRewardLandsOnTheBalanceAndTheLabel) {
  Preferences::SetInt(game::keys::kTotalCash, 40);
  w.Load("Menu");
  w.Seconds(2);
  MainMenuManager* m = w.Menu();
  m->Coins500kByAd();
  ASSERT_TRUE(w.RunUntil([] { return Preferences::GetInt(game::keys::kTotalCash) == 540; }, 15));
  w.Frames(1);
  EXPECT_EQ(MenuWorld::Text(m->cashHolder), "540");
}
