// Fuzzes the advertising configuration: whatever the text, parsing never crashes, the
// manager's numbered choices stay within the values the manager knows and every time the
// stand-ins get (latencies, durations, gaps) lies from 0 to kMaxAdSeconds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sdk/ads/ads_config.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
bool Seconds(double s) { return s >= 0 && s <= sdk::kMaxAdSeconds; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("DRESSUP_LOG_QUIET", "1", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sdk::AdsConfig config = sdk::ParseAdsConfig(text, "ads.json");
  const sdk::AdManagerSettings& m = config.manager;
  Check(m.selectAdmobAdPosition >= 0 && m.selectAdmobAdPosition <= 6);
  Check(m.FacebookBannerPosition >= 0 && m.FacebookBannerPosition <= 2);
  Check(m.FacebookBannerSize >= 0 && m.FacebookBannerSize <= 2);
  const auto checkTimes = [](const sdk::UnitSettings& u) {
    Check(Seconds(u.latency) && Seconds(u.duration) && Seconds(u.twiceGap));
  };
  for (const sdk::NetworkSimSettings* n :
       {&config.simulation.admob, &config.simulation.videoAds, &config.simulation.facebook}) {
    Check(Seconds(n->init.latency));
    checkTimes(n->defaults);
    for (const auto& [unit, o] : n->units) checkTimes(n->For(unit));
  }
  return 0;
}
