// The stand-ins' screen: F2 opens the ad inspector, the card's close control ends the ad.
#include <gtest/gtest.h>

#include "ads_world.h"
#include "engine/backend.h"
#include "game/ads/ad_network_screen.h"

namespace {

using adstest::AdsWorld;

class Screen : public AdsWorld {
 protected:
  void Step(std::vector<engine::InputEvent> input) { world->Step(1.0 / 60, input); }
  game::AdNetworkScreen* View() { return world->FindAll<game::AdNetworkScreen>().front(); }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }
};

TEST_F(Screen, F2TogglesTheInspectorWhichNamesNetworksUnitsAndRefusals) {
  config.simulation.admob.units[config.manager.admobInterstitialID1].fill = false;
  config.simulation.admob.units[config.manager.admobInterstitialID1].error = "Nothing today";
  Start();
  Run(1);
  engine::InputEvent f2{engine::InputEvent::Kind::Key, {}, "F2"};
  Step({f2});
  EXPECT_TRUE(View()->inspectorVisible);
  const std::string text = Joined(game::AdNetworkScreen::InspectorLines());
  EXPECT_NE(text.find("admob: ready"), std::string::npos) << text;
  EXPECT_NE(text.find("videoads: ready"), std::string::npos) << text;
  EXPECT_NE(text.find("admob interstitial " + config.manager.admobInterstitialID1 +
                      ": idle | failed to load: Nothing today | not served: no fill: Nothing today"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("admob interstitial " + config.manager.admobInterstitialID2 + ": loaded | loaded"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("manager: interstitial ready yes"), std::string::npos) << text;
  Step({f2});
  EXPECT_FALSE(View()->inspectorVisible);
}

TEST_F(Screen, TheCloseControlEndsTheAdOnScreen) {
  config.manager.usingRewardedAd = false;
  config.simulation.admob.defaults.duration = 30;
  Start();
  Run(1);
  manager->FetchAndCheckRewardedAd("500Coins");  // the AdMob unit loads during the wait
  Run(5.1);
  ASSERT_EQ(Shown(), "admobRewardedID");
  const engine::Rect r = game::AdNetworkScreen::CloseControl();
  engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  Step({{engine::InputEvent::Kind::PointerDown, {1, 1}, ""}, {engine::InputEvent::Kind::PointerUp, {1, 1}, ""}});
  EXPECT_EQ(Shown(), "admobRewardedID") << "only the close control closes";
  Step({{engine::InputEvent::Kind::PointerDown, centre, ""}, {engine::InputEvent::Kind::PointerUp, centre, ""}});
  EXPECT_EQ(Shown(), "");
  Run(0.2);
  EXPECT_EQ(engine::Preferences::GetInt("TotalCash"), 0) << "closed before its countdown ran out";
  EXPECT_FALSE(manager->isAdmobRewardedAdAvailable()) << "the next load has started";
  EXPECT_TRUE(manager->isLoadingRewarded);
}

}  // namespace
