// Locked item buttons: the lock and price, the buy panel, buying with coins, the per-scene
// unlock keys, the unlock by a rewarded ad and fast repeated taps.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "economy_fixture.h"
#include "engine/random.h"

using economytest::EconomyWorld;
using engine::Preferences;
using game::ContentButtonScript;
using game::PopupManager;

namespace {
// Drives item buttons in a small fixture world and reads the outcome back from the stored
// preferences, the visibility of the button's parts, the shared popup and the sound log. Each test
// builds its own EconomyWorld and sets balances, keys and row items before Load, because the scene
// builder copies price and lock flag into the buttons while the scene loads. Purchases go either
// through clicks on the button's controls or straight into BuyItem and UnlockItemByAd. The names
// in this set must match the praise texts of the unlock popup exactly, as one test compares the
// two as whole sets.
const std::set<std::string> kPraise = {"Great choice!",
                                       "Beautiful Item!",
                                       "You have a sweet taste!",
                                       "Amazing Product!",
                                       "Perfect item to increase win probability!",
                                       "What a choice!"};

bool LockShown(ContentButtonScript* b) { return EconomyWorld::Shown(b->lockImage); }
bool ApplyShown(ContentButtonScript* b) { return EconomyWorld::Shown(b->applyButton); }
// Climbs the parent chain from the part itself, so an object counts as inside itself; a null part
// or one under another root ends at null and gives false.
bool IsInside(const engine::GameObject* part, const engine::GameObject* root) {
  for (; part; part = part->parent())
    if (part == root) return true;
  return false;
}
}  // namespace

TEST(ContentButton, FirstFrameShowsLockAndPriceOrTheApplyButton) {
  struct Case {
    bool locked;
    int key;
    bool lockShown;
  };
  // A stored 1 means unlocked, despite the key's name. Only a locked item without that 1 shows its
  // lock: {true, 0} is locked, {true, 1} was opened earlier, and an item that starts open ignores
  // the key at both values.
  const Case cases[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}, {false, 1, false}};
  for (const Case& c : cases) {
    // The row is a function-local static shared by the whole test process, and BuildShopScene
    // reads it during Load, so it has to be set before that call.
    economytest::RowItems() = {{150, c.locked}};
    EconomyWorld w;
    Preferences::SetInt("CityItems0Locked", c.key);
    w.Load("City");
    ContentButtonScript* b = w.ItemButton(0);
    EXPECT_EQ(LockShown(b), c.lockShown) << c.locked << c.key;
    EXPECT_EQ(ApplyShown(b), !c.lockShown) << c.locked << c.key;
    EXPECT_EQ(EconomyWorld::Shown(b->showBuyPanelButton), c.lockShown);
    if (c.lockShown) {
      EXPECT_EQ(b->priceText->text, "150");
    }
    EXPECT_FALSE(EconomyWorld::Shown(b->buyPanel));
  }
  // Puts the default row back. Other tests in the process count on prices 100 and 250 and on a
  // third, open item, and with the one-item row left in place ItemButton(1) would have no child to
  // find.
  economytest::RowItems() = {{100, true}, {250, true}, {0, false}};
}

TEST(ContentButton, OpeningOneBuyPanelClosesTheSiblings) {
  EconomyWorld w;
  w.Load("City");
  w.ItemButton(0)->showBuyPanelButton->Click();
  EXPECT_TRUE(EconomyWorld::Shown(w.ItemButton(0)->buyPanel));
  w.ItemButton(1)->showBuyPanelButton->Click();
  EXPECT_FALSE(EconomyWorld::Shown(w.ItemButton(0)->buyPanel));
  EXPECT_TRUE(EconomyWorld::Shown(w.ItemButton(1)->buyPanel));
}

TEST(ContentButton, BuyingWithEnoughCoinsUnlocksAndCelebrates) {
  // 100 must leave 0 and 160 must leave 60; the first value fails if the price check demands more
  // coins than the price.
  for (int balance : {100, 160}) {  // exactly the price, and more
    EconomyWorld w;
    Preferences::SetInt("TotalCash", balance);
    w.Load("City");
    ContentButtonScript* b = w.ItemButton(0);
    const std::string positive = game::AudioManager::Current()->positiveSound;
    b->showBuyPanelButton->Click();
    b->buyButton->Click();
    EXPECT_EQ(Preferences::GetInt("TotalCash"), balance - 100);
    EXPECT_EQ(Preferences::GetInt("CityItems0Locked"), 1);
    EXPECT_FALSE(LockShown(b));
    EXPECT_TRUE(ApplyShown(b));
    EXPECT_FALSE(EconomyWorld::Shown(b->buyPanel));
    EXPECT_FALSE(EconomyWorld::Shown(b->showBuyPanelButton));
    PopupManager* p = PopupManager::Current();
    ASSERT_TRUE(PopupManager::IsShown());
    EXPECT_EQ(p->heading->text, "Purchased");
    EXPECT_TRUE(kPraise.count(p->upperBody->text)) << p->upperBody->text;
    EXPECT_EQ(p->lowerBody->text, "Item Unlocked!");
    EXPECT_EQ(p->image->sprite.image, "art/items/item0.png");
    // The count is absolute, so the second pass holds only if the sound log starts empty again
    // with its new world.
    EXPECT_EQ(engine::AudioLog::Count(positive), 1);
  }
}

TEST(ContentButton, EveryPraiseTextComesUp) {
  EconomyWorld w;
  w.Load("City");
  // Seeding after the load makes the sequence of praise texts repeatable, whatever was drawn while
  // the scene came up.
  engine::Random::Seed(3);
  std::map<std::string, int> seen;
  const int unlocks = 120;
  for (int k = 0; k < unlocks; ++k) {
    Preferences::DeleteKey("CityItems0Locked");  // locked again, for the next unlock
    w.ItemButton(0)->UnlockItemByAd();
    ++seen[PopupManager::Current()->upperBody->text];
  }
  std::set<std::string> texts;
  for (const auto& [text, count] : seen) {
    texts.insert(text);
    // 120 unlocks over six texts average 20 each; the floor is 120 / 12 = 10, half of that, which
    // leaves room for uneven draws. A text that never came up has no entry here and is caught by
    // the set comparison below.
    EXPECT_GE(count, unlocks / 12) << text << ": each about one time in six";
  }
  EXPECT_EQ(texts, kPraise);
}

TEST(ContentButton, TooFewCoinsRefusesAndSpendsNothing) {
  EconomyWorld w;
  // One coin below item 0's price of 100, the closest balance that must be refused.
  Preferences::SetInt("TotalCash", 99);
  w.Load("City");
  ContentButtonScript* b = w.ItemButton(0);
  b->showBuyPanelButton->Click();
  b->buyButton->Click();
  EXPECT_EQ(Preferences::GetInt("TotalCash"), 99);
  // Checks for the key itself, since GetInt alone could not tell a stored 0 from a key that was
  // never written.
  EXPECT_FALSE(Preferences::HasKey("CityItems0Locked"));
  EXPECT_TRUE(LockShown(b));
  EXPECT_TRUE(EconomyWorld::Shown(b->buyPanel)) << "the buy panel stays open";
  EXPECT_EQ(PopupManager::Current()->heading->text, "Insufficient Funds");
  EXPECT_TRUE(EconomyWorld::Shown(PopupManager::Current()->storeButton));
}

TEST(ContentButton, AnUnlockHoldsInItsSceneOnly) {
  EconomyWorld w;
  Preferences::SetInt("TotalCash", 1000);
  w.Load("City");
  w.ItemButton(0)->BuyItem();
  ASSERT_EQ(Preferences::GetInt("CityItems0Locked"), 1);
  // The button is looked up afresh after each Load, because the row on screen belongs to the newly
  // built scene and a pointer kept from the last one would not.
  w.Load("Beach");
  EXPECT_TRUE(LockShown(w.ItemButton(0))) << "the same item in another scene stays locked";
  EXPECT_FALSE(Preferences::HasKey("BeachItems0Locked"));
  w.Load("City");
  EXPECT_FALSE(LockShown(w.ItemButton(0))) << "and stays open where it was bought";
  EXPECT_TRUE(LockShown(w.ItemButton(1)));
}

TEST(ContentButton, UnlockByAdPaysNothing) {
  EconomyWorld w;
  // 10 coins could never pay item 1's price of 250, so an unlock here cannot have gone through the
  // paying path.
  Preferences::SetInt("TotalCash", 10);
  w.Load("City");
  ContentButtonScript* b = w.ItemButton(1);
  b->UnlockItemByAd();
  EXPECT_EQ(Preferences::GetInt("TotalCash"), 10);
  EXPECT_EQ(Preferences::GetInt("CityItems1Locked"), 1);
  EXPECT_FALSE(LockShown(b));
  EXPECT_EQ(PopupManager::Current()->heading->text, "Purchased");
}

TEST(ContentButton, FastRepeatedTapsNeverPayTwiceOrGoNegative) {
  EconomyWorld w;
  Preferences::SetInt("TotalCash", 300);
  w.Load("City");
  ContentButtonScript* first = w.ItemButton(0);   // 100
  ContentButtonScript* second = w.ItemButton(1);  // 250
  for (int k = 0; k < 20; ++k) {                  // taps within one frame, before anything is redrawn
    // From 300 coins the first call pays 100 and leaves 200, which is too little for the 250 of
    // item 1. The other 19 calls on item 0 must find it already unlocked and charge nothing. The
    // balance is checked in every round so that a dip below zero cannot hide behind a later value.
    first->BuyItem();
    second->BuyItem();
    EXPECT_GE(Preferences::GetInt("TotalCash"), 0);
  }
  EXPECT_EQ(Preferences::GetInt("TotalCash"), 200) << "item 0 paid once; item 1 refused";
  EXPECT_EQ(Preferences::GetInt("CityItems0Locked"), 1);
  EXPECT_FALSE(Preferences::HasKey("CityItems1Locked"));
  for (int k = 0; k < 20; ++k) {
    // The same refusal with a frame between taps, so it does not depend on all taps falling into
    // one frame.
    w.Frames(1);
    second->buyButton->Click();
  }
  EXPECT_EQ(Preferences::GetInt("TotalCash"), 200);
}

TEST(ItemButtonTemplate, CopiesPointAtTheirOwnParts) {
  EconomyWorld w;
  w.Load("City");
  for (int k = 0; k < 3; ++k) {
    ContentButtonScript* b = w.ItemButton(k);
    engine::GameObject* root = b->gameObject();
    // The buttons are instantiated from one template, so each reference must lead into the copy. A
    // reference still aimed at the template or at a sibling climbs to the canvas without meeting
    // this root.
    for (engine::GameObject* part :
         {b->applyButton->gameObject(), b->buyButton->gameObject(), b->adButton->gameObject(),
          b->priceText->gameObject(), b->contentImage->gameObject(), b->buyPanel.Get(), b->lockImage.Get(),
          b->showBuyPanelButton->gameObject()})
      EXPECT_TRUE(IsInside(part, root)) << k << " " << part->name();
    EXPECT_EQ(b->buyPanel->parent(), root);
    EXPECT_EQ(b->objectName, "Items" + std::to_string(k));
  }
  EXPECT_FALSE(w.world.FindRoot("Canvas")->Find("ItemButton")->activeSelf()) << "the template itself stays hidden";
}
