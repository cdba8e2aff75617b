// A long run of match scenes with the ad stand-ins: the frame cost and the heap in use after
// 10 and after 10,000 match scenes should be the same. Every scene asks for the banner (no
// banner source fills, so each request makes a new Facebook banner view, the path that used
// to pile up dead views) and shows and closes an interstitial, as a rematch loop does.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "engine/content.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/scenes/scene_builders.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void Frames(engine::World& world, int n) {
  for (int i = 0; i < n; ++i) world.Step(kFrame, {});
}

sdk::AdsConfig SoakConfig() {
  sdk::AdsConfig c = sdk::LoadAdsConfig(engine::ContentPath("config/ads.json"));
  for (auto* n : {&c.simulation.admob, &c.simulation.videoAds, &c.simulation.facebook}) {
    n->init.latency = 0.05;
    n->defaults.latency = 0.05;
  }
  c.simulation.admob.units[c.manager.admobBannerID].fill = false;
  c.simulation.admob.units[c.manager.admobBanner2ID].fill = false;
  c.simulation.facebook.units[c.manager.facebookBannerID].fill = false;
  return c;
}

// One match scene: built, its banner request, an interstitial shown and closed by the player.
void PlayMatchScene(engine::World& world, const char* theme) {
  world.LoadScene(theme);
  Frames(world, 3);
  if (game::AdsInappManager* ads = game::AdsInappManager::instance.Get()) ads->ShowInterstitial();
  Frames(world, 35);  // the half-second loading picture, then the ad
  game::AdNetworks::Simulator()->CloseShownAd(/*watchedToEnd=*/false);
  Frames(world, 10);  // the close and the next loads are answered
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// Argument: match scenes played before the frames are timed.
void BM_AdsSoakFrame(benchmark::State& state) {
  engine::Preferences::Close();
  engine::Preferences::SetInt("FirstTime", 1);
  engine::Random::Seed(3);
  engine::Time::Reset();
  engine::World world;
  game::AdNetworks::Install(world, SoakConfig());
  world.SetBuildList(game::BuildList());
  world.LoadScene("Menu");  // the persistent managers, the ad manager among them
  Frames(world, 120);
  const char* themes[] = {"City", "Indian", "Beach", "Party"};
  for (int64_t k = 0; k < state.range(0); ++k) PlayMatchScene(world, themes[k % 4]);
  for (auto _ : state) world.Step(kFrame, {});
  state.counters["heap_KiB"] = static_cast<double>(HeapInUse()) / 1024;
  game::AdNetworks::Uninstall();
  engine::Preferences::Close();
}
BENCHMARK(BM_AdsSoakFrame)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
