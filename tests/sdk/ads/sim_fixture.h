#pragma once
// A stand-in simulator driven frame by frame, with a journal of every callback it delivered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/ad_simulator.h"

namespace sdktest {

class SimTest : public ::testing::Test {
 protected:
  // Settings used by Make(); tests change them first. Units answer after 0.5 s by default.
  sdk::SimSettings settings;
  std::vector<std::pair<std::string, std::string>> aliases{{"admobInterstitialID1", "int-1"},
                                                           {"admobInterstitialID2", "int-2"},
                                                           {"videoAdsRewardedId", "vid-rew"},
                                                           {"videoAdsInterStitialId", "vid-int"},
                                                           {"facebookBannerID", ""}};
  std::unique_ptr<sdk::AdSimulator> sim;
  double t = 0;
  std::vector<std::string> journal;

  void Make() {
    sim = std::make_unique<sdk::AdSimulator>(settings, aliases);
    sim->Pump(t);
  }
  // Pumps 60 frames per second until `seconds` more have passed.
  void Run(double seconds, double step = 1.0 / 60) {
    const double end = t + seconds - 1e-9;
    while (t < end) {
      t += step;
      sim->Pump(t);
    }
  }
  // One more frame.
  void Frame(double step = 1.0 / 60) {
    t += step;
    sim->Pump(t);
  }
  // A handler that writes `name` (and the error text, if any) into the journal.
  sdk::AdHandler Rec(const std::string& name) {
    return [this, name](const sdk::AdEvent& e) {
      journal.push_back(e.error.message.empty() ? name : name + ":" + e.error.message);
    };
  }
  std::string Journal() const {
    std::string s;
    for (const auto& j : journal) s += (s.empty() ? "" : "|") + j;
    return s;
  }
  const sdk::UnitInspection* Unit(const std::string& id) const {
    static sdk::AdInspection last;
    last = sim->Inspect();
    for (const auto& u : last.units)
      if (u.unitId == id) return &u;
    return nullptr;
  }
};

}  // namespace sdktest
