// The stand-ins' screen: F2 opens the ad inspector, the card's close control ends the ad.
#include <gtest/gtest.h>

#include "ads_world.h"
#include "engine/backend.h"
#include "engine/preferences.h"
#include "game/ads/ad_network_screen.h"

namespace {

using adstest::AdsWorld;

// Shows ads from the simulated networks and checks what the screen over the game draws and how it
// answers input. Each test adjusts config before Start, lets time pass with Run until ads have
// loaded, then asks the manager for an ad or sends events through Step. Results are read from
// Shown, from the inspector's lines joined into one text, or from the frame's draw list. Waiting
// times matter, because an ad appears only after the manager's own delay.
class Screen : public AdsWorld {
 protected:
  void Step(std::vector<engine::InputEvent> input) { world->Step(1.0 / 60, input); }
  // Needs a started world that already holds the screen, since front requires a non-empty list.
  game::AdNetworkScreen* View() { return world->FindAll<game::AdNetworkScreen>().front(); }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }
};

TEST_F(Screen, F2TogglesTheInspectorWhichNamesNetworksUnitsAndRefusals) {
  // Only the first unit refuses, with its own message, so the inspector has to show a refusal and
  // a loaded unit side by side while the manager still reports an interstitial as ready.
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

// Where the player presses and releases over a rewarded ad with a countdown.
TEST_F(Screen, OnlyTheCloseControlOrBackEndsTheAdAndATapElsewhereIsItsClick) {
  const engine::Rect r = game::AdNetworkScreen::CloseControl();
  const engine::Vec2 close{r.x + r.w / 2, r.y + r.h / 2}, body{270, 500};
  using Kind = engine::InputEvent::Kind;
  struct Case {
    const char* name;
    std::vector<engine::InputEvent> input;
    bool closed;
    // Left empty for the cases that close the ad, where it is not compared.
    const char* lastEvent;  // the inspector's last event of the unit still on screen
  };
  const Case cases[] = {
      {"tap on the close control", {{Kind::PointerDown, close, ""}, {Kind::PointerUp, close, ""}}, true, ""},
      {"back key", {{Kind::Back, {}, ""}}, true, ""},
      {"tap on the ad", {{Kind::PointerDown, body, ""}, {Kind::PointerUp, body, ""}}, false, "clicked"},
      {"pressed on the close, released off it",
       {{Kind::PointerDown, close, ""}, {Kind::PointerUp, body, ""}},
       false,
       "showing"},
  };
  for (const Case& c : cases) {
    // Rebuilt for each case, so the settings below start from the same base every time.
    config = adstest::QuickAdsConfig();
    config.manager.usingRewardedAd = false;
    // Far longer than the case runs, so the ad cannot finish by itself and a close always comes
    // before the reward is earned.
    config.simulation.admob.defaults.duration = 30;
    Start();
    Run(1);
    manager->FetchAndCheckRewardedAd("500Coins");  // the AdMob unit loads during the wait
    // The manager's rewarded wait lasts 5 game seconds, so at 5.1 the ad has only just appeared.
    Run(5.1);
    ASSERT_EQ(Shown(), "admobRewardedID") << c.name;
    Step(c.input);
    EXPECT_EQ(Shown(), c.closed ? "" : "admobRewardedID") << c.name;
    const std::string inspector = Joined(game::AdNetworkScreen::InspectorLines());
    if (!c.closed) {
      EXPECT_NE(inspector.find(config.manager.admobRewardedID + ": showing | " + c.lastEvent), std::string::npos)
          << c.name << "\n"
          << inspector;
    }
    // Gives a reward that was wrongly granted time to arrive before the balance is checked.
    Run(0.2);
    EXPECT_EQ(engine::Preferences::GetInt("TotalCash"), 0) << c.name << ": no reward before the countdown ran out";
    Restart();
  }
}

// The card and the banners are what a player sees: an "Ad" badge, the advertisement, its
// countdown and close control, and never a network's name or a unit identifier.
TEST_F(Screen, TheStandInsShowAdvertisementsNotNetworksOrUnits) {
  config.simulation.admob.defaults.duration = 30;
  config.simulation.videoAds.defaults.duration = 30;
  Start();
  // Long enough for a banner to load, so the text gathered below comes from a frame with both a
  // banner and the card.
  Run(2.5);
  ASSERT_FALSE(Sim().Banners().empty());
  manager->ShowInterstitial();
  // Outlasts the half second for which the loading picture stands in front of an interstitial. The
  // ad is then a fraction of a second old and its countdown still reads 30.
  Run(0.6);
  ASSERT_EQ(Shown(), "admobInterstitialID1");
  std::string text;
  for (const engine::DrawCmd& cmd : world->BuildDrawList().cmds)
    if (cmd.kind == engine::DrawCmd::Kind::Text) text += cmd.text + "\n";
  EXPECT_NE(text.find("<b>Ad</b>"), std::string::npos) << text;
  EXPECT_NE(text.find("Closes in 30 s"), std::string::npos) << text;
  EXPECT_NE(text.find("<b>X</b>"), std::string::npos) << text;
  // The search is case-sensitive, so network names are listed in both spellings.
  for (const char* name :
       {"AdMob", "admob", "VideoAds", "videoads", "Facebook", "facebook", "desktop-", "Banner", "Interstitial"})
    EXPECT_EQ(text.find(name), std::string::npos) << name << " drawn in\n" << text;
  for (const auto& [field, id] : config.manager.UnitAliases()) EXPECT_EQ(text.find(id), std::string::npos) << id;
}

}  // namespace
