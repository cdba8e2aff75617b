// The 5-second rewarded wait: one wait at a time, its reward name kept, and what it looks at
// when it ends.
#include <gtest/gtest.h>

#include "ads_world.h"
#include "engine/preferences.h"

namespace {

using adstest::AdsWorld;

class RewardedWait : public AdsWorld {
 protected:
  int Shows(const std::string& unitId) {
    for (const auto& u : Sim().Inspect().units)
      if (u.unitId == unitId) return u.shows;
    return 0;
  }
  // The unit id a manager's field names.
  std::string IdOf(const std::string& field) const {
    for (const auto& [name, id] : config.manager.UnitAliases())
      if (name == field) return id;
    return field;
  }
};

TEST_F(RewardedWait, ARequestDuringTheWaitIsDroppedAndTheAdCarriesTheFirstRewardName) {
  config.manager.usingRewardedAd = false;  // only the AdMob unit, loaded on first demand
  config.simulation.admob.units[config.manager.admobRewardedID].latency = 4;
  config.simulation.admob.defaults.duration = 0;
  Start();
  Run(1);
  bool unlocked = false;
  manager->rewardMethod = game::RewardMethod(manager, [&] { unlocked = true; });
  manager->FetchAndCheckRewardedAd("500Coins");
  Run(1);
  manager->FetchAndCheckRewardedAd("BuyItem");  // nothing loaded yet, the first wait is running
  Run(4.1);
  ASSERT_EQ(Shown(), "admobRewardedID");
  EXPECT_EQ(manager->sName, "500Coins");
  Cmd("ads close");
  Run(1.5);  // past the end a second wait would have had
  EXPECT_FALSE(manager->isWaitingForNoAdAvailable) << "no second wait ran";
  EXPECT_EQ(manager->sName, "500Coins");
  EXPECT_EQ(Shows(config.manager.admobRewardedID), 1);
  EXPECT_EQ(engine::Preferences::GetInt("TotalCash"), 500);
  EXPECT_FALSE(unlocked);
}

// Each source finishes loading during the wait; only the AdMob unit and the Facebook video are
// looked at when it ends.
TEST_F(RewardedWait, ItsEndLooksAtTheAdmobUnitAndTheFacebookVideoOnly) {
  struct Case {
    const char* name;
    bool usingRewardedAd;
    const char* slowUnit;  // the manager's field of the source that loads during the wait
    std::vector<const char*> failing;
    const char* shown;  // at the wait's end, "" for the no-ad picture
  };
  const Case cases[] = {
      {"AdMob", false, "admobRewardedID", {}, "admobRewardedID"},
      {"Facebook", false, "facebookRewardedID", {"admobRewardedID"}, "facebookRewardedID"},
      {"VideoAds", true, "videoAdsRewardedId", {"admobRewardedID", "facebookRewardedID"}, ""},
  };
  for (const Case& c : cases) {
    config = adstest::QuickAdsConfig();
    config.manager.usingRewardedAd = c.usingRewardedAd;
    for (auto* n : {&config.simulation.admob, &config.simulation.videoAds, &config.simulation.facebook}) {
      n->defaults.duration = 0;
      for (const char* f : c.failing) n->units[IdOf(f)].fill = false;
      n->units[IdOf(c.slowUnit)].latency = 2;
    }
    Start();
    Run(0.5);
    manager->FetchAndCheckRewardedAd("500Coins");
    Run(5.1);
    EXPECT_EQ(Shown(), c.shown) << c.name;
    EXPECT_EQ(manager->isWaitingForNoAdAvailable, std::string(c.shown).empty()) << c.name;
    if (std::string(c.shown).empty()) {
      ASSERT_TRUE(manager->isVideoAdsRewardedLoaded) << c.name;
      Run(1.5);
      manager->FetchAndCheckRewardedAd("500Coins");
      EXPECT_EQ(Shown(), c.slowUnit) << c.name << ": a new request shows it at once";
    }
    Restart();
  }
}

}  // namespace
