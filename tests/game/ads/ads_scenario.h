#pragma once
// Plays a scenario on the real game binary with quick ad timings; "snap NAME" lines of the
// script become dumps that the test reads back as at[NAME].
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/scenario.h"

namespace adstest {

struct AdsRun {
  testsupport::ScenarioResult result;
  std::map<std::string, nlohmann::json> at;

  const nlohmann::json& Snap(const std::string& name) const {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = at.find(name);
    return it == at.end() ? empty : it->second;
  }
  // The advertising manager's fields in a snapshot.
  const nlohmann::json& Fields(const std::string& name) const { return Snap(name)["fields"]["AdsInappManager"]; }
  // "network format unit" of the ad on screen in a snapshot, "" when none.
  std::string Shown(const std::string& name) const {
    const nlohmann::json& s = Snap(name)["ads"]["shown"];
    if (!s.is_object()) return "";
    return s["network"].get<std::string>() + " " + s["format"].get<std::string>() + " " +
           s["unitId"].get<std::string>();
  }
  bool Drew(const std::string& name, const std::string& picture) const {
    const nlohmann::json& g = Snap(name)["gui"];
    return g.is_array() && std::find(g.begin(), g.end(), picture) != g.end();
  }
  int Loads(const std::string& name, const std::string& network, const std::string& unit) const {
    const nlohmann::json& u = Snap(name)["ads"]["units"];
    if (!u.contains(network) || !u[network].contains(unit)) return 0;
    return u[network][unit]["loads"].get<int>();
  }
  int Coins(const std::string& name) const {
    const nlohmann::json& p = Snap(name)["prefs"];
    return p.contains("TotalCash") ? p["TotalCash"].get<int>() : 0;
  }
};

// Networks start in 0.1 s, loads answer in 0.2 s, shown ads close themselves after 2 s.
inline constexpr const char* kQuickAds =
    "ads * init latency 0.1\n"
    "ads * * latency 0.2\n"
    "ads * * duration 2\n";

inline AdsRun PlayAds(const std::string& script, uint64_t seed = 1) {
  testsupport::TempDir dir;
  std::istringstream in(std::string(kQuickAds) + script);
  std::string out, line;
  std::vector<std::string> names;
  while (std::getline(in, line)) {
    if (line.rfind("snap ", 0) == 0) {
      names.push_back(line.substr(5));
      line = "dump " + dir.Path() + "/snap-" + names.back() + ".json";
    }
    out += line + "\n";
  }
  AdsRun run;
  run.result = testsupport::RunScenario(out, dir.Path(), seed);
  for (const std::string& n : names) {
    std::ifstream f(dir.Path() + "/snap-" + n + ".json");
    if (f) run.at[n] = nlohmann::json::parse(f, nullptr, false);
  }
  return run;
}

// Unit ids as the shipped configuration names them.
inline constexpr const char* kInt1 = "desktop-admob-interstitial-1";
inline constexpr const char* kInt2 = "desktop-admob-interstitial-2";
inline constexpr const char* kInt3 = "desktop-admob-interstitial-3";
inline constexpr const char* kBanner1 = "desktop-admob-banner-1";
inline constexpr const char* kBanner2 = "desktop-admob-banner-2";
inline constexpr const char* kLoadingAd = "art/ads/loading_ad.png";
inline constexpr const char* kNoAd = "art/ads/no_ad_available.png";

}  // namespace adstest
