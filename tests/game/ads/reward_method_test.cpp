// The "BuyItem" reward runs the unlock of the item button that asked last, and nothing once
// that button is gone.
#include <gtest/gtest.h>

#include "ads_world.h"
#include "engine/game_object.h"
#include "engine/preferences.h"
#include "game/economy/content_button_script.h"

namespace {

using adstest::AdsWorld;
using game::ContentButtonScript;

class BuyItem : public AdsWorld {
 protected:
  void SetUp() override {
    alsoBuild = [] {
      for (const char* name : {"Dress1", "Dress2"}) {
        auto* item = engine::GameObject::Create(name)->AddComponent<ContentButtonScript>();
        item->objectName = name;
        item->locked = true;
      }
    };
  }
  ContentButtonScript* Item(const std::string& name) {
    for (auto* c : world->FindAll<ContentButtonScript>())
      if (c->objectName == name) return c;
    return nullptr;
  }
  static bool Unlocked(const std::string& name) {
    return engine::Preferences::GetInt(ContentButtonScript::UnlockKey("AdsTest", name)) == 1;
  }
};

TEST_F(BuyItem, TheRewardUnlocksTheItemPressedLast) {
  config.manager.usingRewardedAd = false;  // only the AdMob unit, loaded on first demand
  config.simulation.admob.units[config.manager.admobRewardedID].latency = 2;
  Start();
  Run(1);
  Item("Dress2")->WatchAdToUnlockIt();  // nothing loaded: the 5-second wait starts
  EXPECT_TRUE(manager->isWaitingForRewarded);
  Run(1);
  Item("Dress1")->WatchAdToUnlockIt();  // dropped, but its unlock replaces the callback
  Run(4.1);
  ASSERT_EQ(Shown(), "admobRewardedID");
  Cmd("ads close");
  Run(0.2);
  EXPECT_TRUE(Unlocked("Dress1"));
  EXPECT_FALSE(Unlocked("Dress2"));
}

TEST_F(BuyItem, AButtonDestroyedBeforeTheRewardUnlocksNothing) {
  Start();
  Run(1);
  Item("Dress2")->WatchAdToUnlockIt();
  ASSERT_TRUE(manager->rewardMethod.IsSet());
  engine::GameObject::Destroy(Item("Dress2")->gameObject());
  Frame();
  EXPECT_FALSE(manager->rewardMethod.IsSet()) << "the callback reads as unset";
  Cmd("ads close");
  Run(0.2);
  EXPECT_EQ(manager->sName, "BuyItem");
  EXPECT_FALSE(Unlocked("Dress1"));
  EXPECT_FALSE(Unlocked("Dress2"));
}

}  // namespace
