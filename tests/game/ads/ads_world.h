#pragma once
// A world holding only the advertising manager over the desktop ad stand-ins, stepped at 60
// frames a second. Tests change `config` before Start().
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/preferences.h"
#include "engine/time.h"
#include "engine/ui/gui.h"
#include "engine/world.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ads_inapp_manager.h"
#include "support/quick_ads.h"

namespace adstest {

using testsupport::QuickAdsConfig;

class AdsWorld : public ::testing::Test {
 protected:
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  sdk::AdsConfig config = QuickAdsConfig();
  game::AdsInappManager* manager = nullptr;
  std::function<void()> alsoBuild;  // more objects for the test scene

  void Start() {
    engine::Time::Reset();
    engine::Preferences::Close();  // nothing saved by an earlier test is seen
    game::AdNetworks::Install(*world, config);
    world->SetBuildList({{"AdsTest",
                          [this] {
                            game::AdsInappManager::Create();
                            if (alsoBuild) alsoBuild();
                          }},
                         {"Other", [] { game::AdsInappManager::Create(); }}});
    world->LoadScene(0);
    Frame();
    manager = game::AdsInappManager::instance.Get();
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override { game::AdNetworks::Uninstall(); }
  // A fresh world for another Start() within one test.
  void Restart() {
    game::AdNetworks::Uninstall();
    world.reset();
    world = std::make_unique<engine::World>();
  }

  void Frame() { world->Step(1.0 / 60, {}); }
  void Run(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) Frame();
  }
  sdk::AdSimulator& Sim() { return *game::AdNetworks::Simulator(); }
  void Cmd(const std::string& command) { ASSERT_TRUE(Sim().Command(command).ok) << command; }
  // The unit (by the manager's field name) of the ad on screen, or "" when none.
  std::string Shown() {
    auto s = Sim().OnScreen();
    if (!s) return "";
    for (const auto& [field, id] : config.manager.UnitAliases())
      if (id == s->unitId) return field;
    return s->unitId;
  }
  static bool Drawn(const std::string& picture) {
    const auto& images = engine::Gui::LastImages();
    return std::find(images.begin(), images.end(), picture) != images.end();
  }
  int Loads(sdk::AdNetwork network, const std::string& unitId) {
    for (const auto& u : Sim().Inspect().units)
      if (u.network == network && u.unitId == unitId) return u.loads;
    return 0;
  }
};

}  // namespace adstest
