#pragma once
// The shipped ad configuration with quick, even timings, for tests that run the ad stand-ins
// in their own process: networks start in 0.1 s, loads answer in 0.2 s, shown ads close
// themselves after 2 s.
#include "engine/content.h"
#include "sdk/ads/ads_config.h"

namespace testsupport {

inline sdk::AdsConfig QuickAdsConfig() {
  sdk::AdsConfig c = sdk::LoadAdsConfig(engine::ContentPath("config/ads.json"));
  for (auto* n : {&c.simulation.admob, &c.simulation.videoAds, &c.simulation.facebook}) {
    n->init.latency = 0.1;
    n->defaults.latency = 0.2;
    n->defaults.duration = 2;
    n->units.clear();
  }
  return c;
}

}  // namespace testsupport
