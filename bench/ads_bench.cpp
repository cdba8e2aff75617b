// The advertising manager's cost per frame: a world holding only the manager (and the ad
// stand-ins' screen), with every network started and every format loaded. Compare with
// BM_AdsEmptyFrame, the same world without the manager.
#include <benchmark/benchmark.h>

#include "engine/content.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/ads/ad_network_screen.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ads_inapp_manager.h"

namespace {

sdk::AdsConfig LoadedConfig() {
  sdk::AdsConfig c = sdk::LoadAdsConfig(engine::ContentPath("config/ads.json"));
  for (auto* n : {&c.simulation.admob, &c.simulation.videoAds, &c.simulation.facebook}) {
    n->init.latency = 0.05;
    n->defaults.latency = 0.1;
  }
  return c;
}

// Runs until every source the manager keeps has an ad loaded and the banner is on screen.
game::AdsInappManager* LoadEverything(engine::World& world) {
  engine::Time::Reset();
  game::AdNetworks::Install(world, LoadedConfig());
  world.SetBuildList({{"Bench", [] { game::AdsInappManager::Create(); }}});
  world.LoadScene(0);
  for (int i = 0; i < 180; ++i) world.Step(1.0 / 60, {});
  game::AdsInappManager* m = game::AdsInappManager::instance.Get();
  m->RequestAdmobInterstitial2();
  m->RequestAdmobInterstitial3();
  m->LoadFacebookInterstitial();
  m->LoadFacebookRewarded();
  m->CheckAdmobRewarded();
  for (int i = 0; i < 60; ++i) world.Step(1.0 / 60, {});
  return m;
}

void BM_AdsEmptyFrame(benchmark::State& state) {
  engine::World world;
  world.SetBuildList({{"Bench", [] {}}});
  world.LoadScene(0);
  world.Step(1.0 / 60, {});
  for (auto _ : state) world.Step(1.0 / 60, {});
}
BENCHMARK(BM_AdsEmptyFrame)->Unit(benchmark::kMicrosecond);

// Mode 0: all loaded, banner up; 1: the loading picture drawn as well; 2: the F2 inspector open.
void BM_AdsManagerFrame(benchmark::State& state) {
  engine::World world;
  game::AdsInappManager* m = LoadEverything(world);
  if (!m->IsInterstitialReady() || !m->IsRewardedAvailable() || !m->isFacebookRewardedLoaded ||
      !m->IsAdAvailableAppOpen() || game::AdNetworks::Simulator()->Banners().empty()) {
    state.SkipWithError("not everything loaded");
  }
  if (state.range(0) == 1) m->isDisplayingAd = true;
  if (state.range(0) == 2) world.FindAll<game::AdNetworkScreen>().front()->inspectorVisible = true;
  for (auto _ : state) world.Step(1.0 / 60, {});
  game::AdNetworks::Uninstall();
}
BENCHMARK(BM_AdsManagerFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
