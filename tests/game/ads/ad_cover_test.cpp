// A full-screen ad owns the screen: the game's control under it hears nothing, not the tap on
// the ad nor the one on its close control, and takes taps again once the ad has gone, however
// badly the network behaves.
#include <gtest/gtest.h>

#include "ads_world.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/ads/ad_network_screen.h"

namespace {

using adstest::AdsWorld;
using Kind = engine::InputEvent::Kind;

class AdCover : public AdsWorld {
 protected:
  int clicks = 0;
  void SetUp() override {
    config.simulation.admob.defaults.duration = 0;  // ads stay until the player closes them
    config.simulation.videoAds.defaults.duration = 0;
    // A game control as large as the screen, under every ad.
    alsoBuild = [this] {
      engine::GameObject* canvas = engine::GameObject::Create("Canvas");
      canvas->AddComponent<engine::Canvas>();
      canvas->size = {540, 960};
      canvas->localPosition = {270, 480, 0};
      engine::GameObject* b = engine::GameObject::Create("Everything", canvas);
      b->size = {540, 960};
      b->AddComponent<engine::Image>();
      b->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
    };
  }
  void Tap(engine::Vec2 p) { world->Step(1.0 / 60, {{Kind::PointerDown, p, ""}, {Kind::PointerUp, p, ""}}); }
  static engine::Vec2 CloseControl() {
    const engine::Rect r = game::AdNetworkScreen::CloseControl();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
};

TEST_F(AdCover, TapsOnTheAdAndItsCloseReachNothingAndTheGameTakesTheNextTap) {
  struct Case {
    const char* name;
    const char* misbehaviour;  // set after the ads have loaded, before the show
    bool rewarded;             // a "500Coins" request, else an interstitial
    bool sceneReloaded;        // the scene under the ad is replaced while it is up
  };
  const Case cases[] = {
      {"well behaved", "", false, false},
      {"never answers", "ads * * never on", false, false},
      {"answers twice", "ads * * twice on", false, false},
      {"answers after the object is gone", "ads * * late on", false, false},
      {"rewarded, never answers", "ads * * never on", true, false},
      {"the scene under it is gone", "ads * * late on", true, true},
  };
  for (const Case& c : cases) {
    Start();
    Run(1);
    if (*c.misbehaviour) Cmd(c.misbehaviour);
    if (c.rewarded) manager->FetchAndCheckRewardedAd("500Coins");
    else manager->ShowInterstitial();
    Run(0.6);
    ASSERT_NE(Shown(), "") << c.name;
    if (c.sceneReloaded) {
      world->LoadScene(0);
      Run(0.1);
    }
    Tap({270, 500});  // the ad's body
    Tap(CloseControl());
    EXPECT_EQ(Shown(), "") << c.name;
    EXPECT_EQ(clicks, 0) << c.name;
    Run(0.5);
    EXPECT_EQ(world->CoveringScreen(), nullptr) << c.name;
    Tap({270, 500});
    EXPECT_EQ(clicks, 1) << c.name;
    clicks = 0;
    Restart();
  }
}

// The waiting pictures cover the screen too, back key included, and always go.
TEST_F(AdCover, TheWaitingPicturesSwallowInputUntilTheyGo) {
  for (auto* n : {&config.simulation.admob, &config.simulation.videoAds, &config.simulation.facebook})
    n->defaults.fill = false;
  Start();
  Run(1);
  manager->FetchAndCheckRewardedAd("500Coins");
  for (double t = 0; t < 6.4; t += 0.5) {
    Tap({270, 500});
    world->Step(1.0 / 60, {{Kind::Back, {}, ""}});
    EXPECT_FALSE(engine::Input::GetBackKeyDown());
    Run(0.5);
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(manager->WaitingOverlayShown());
  Tap({270, 500});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
