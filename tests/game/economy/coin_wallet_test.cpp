// The coin balance under "TotalCash": spending, adding, the refusal popup, the labels.
#include <gtest/gtest.h>

#include <climits>

#include "economy_fixture.h"
#include "game/economy/coin_label.h"
#include "game/economy/coin_wallet.h"

using economytest::EconomyWorld;
using engine::Preferences;
using game::CoinWallet;
using game::PopupManager;

TEST(CoinWallet, DeductTakesThePriceOnlyWhenTheBalanceCoversIt) {
  struct Case {
    int balance, price;
    bool ok;
    int after;
    bool refusal;
  };
  // A price equal to the balance is covered, so 100 for 100 leaves 0. A stored balance of -40
  // counts as 0, so a price of 10 is refused and 0 is read afterwards. The price of -10 is refused
  // too, but without the popup, since funds are not what is lacking.
  const Case cases[] = {
      {100, 100, true, 0, false}, {99, 100, false, 99, true}, {500, 120, true, 380, false}, {0, 0, true, 0, false},
      {0, 1, false, 0, true},     {-40, 10, false, 0, true},  {50, -10, false, 50, false},  // a negative price never
                                                                                            // pays the player
  };
  for (const Case& c : cases) {
    // A new world for each row keeps a popup opened by one refusal from being seen by the next
    // row.
    EconomyWorld w;
    w.Load("City");
    Preferences::SetInt("TotalCash", c.balance);
    EXPECT_EQ(CoinWallet::Deduct(c.price), c.ok) << c.balance << " " << c.price;
    EXPECT_EQ(CoinWallet::Balance(), c.after) << c.balance << " " << c.price;
    EXPECT_EQ(PopupManager::IsShown(), c.refusal) << c.balance << " " << c.price;
    if (c.refusal) {
      EXPECT_EQ(PopupManager::Current()->heading->text, "Insufficient Funds");
      EXPECT_EQ(PopupManager::Current()->body->text, "You do not have enough gems to perform this action.");
      EXPECT_TRUE(EconomyWorld::Shown(PopupManager::Current()->storeButton));
    }
  }
}

TEST(CoinWallet, AddSavesAndNeverWrapsOrGoesNegative) {
  struct Case {
    int balance, amount, after;
  };
  // The sum stops at INT_MAX instead of overflowing, and 100 - 300 stops at 0. A negative balance
  // is raised to 0 before the amount is added, so -20 and 5 give 5, not -15.
  const Case cases[] = {{0, 0, 0},      {0, 500, 500}, {250, 250, 500}, {INT_MAX - 10, 500, INT_MAX},
                        {100, -300, 0}, {-20, 5, 5}};
  for (const Case& c : cases) {
    Preferences::Close();
    Preferences::SetInt("TotalCash", c.balance);
    EXPECT_EQ(CoinWallet::Add(c.amount), c.after) << c.balance << " + " << c.amount;
    // Read from the store, because the return value alone would not show that the sum was saved.
    EXPECT_EQ(Preferences::GetInt("TotalCash"), c.after);
  }
}

TEST(CoinWallet, SetReplacesTheBalance) {
  Preferences::SetInt("TotalCash", 1234);
  CoinWallet::Set(5000);
  EXPECT_EQ(CoinWallet::Balance(), 5000);
  CoinWallet::Set(-3);
  EXPECT_EQ(Preferences::GetInt("TotalCash"), 0);
}

TEST(CoinLabel, ShowsTheBalanceAndFollowsItInTheSameFrame) {
  EconomyWorld w;
  w.Load("City");
  Preferences::SetInt("TotalCash", 42);
  engine::GameObject* canvas = w.world.FindRoot("Canvas");
  // The text starts empty, so the 42 below can only come from the label component, and it has to
  // be there before any frame has run.
  engine::Text* label = game::ui::MakeText(canvas, "cashHolder", {0, 0, 200, 50}, "");
  label->gameObject()->AddComponent<game::CoinLabel>();
  EXPECT_EQ(label->text, "42") << "shows the balance as soon as it is enabled";
  CoinWallet::Add(500);
  w.Frames(1);
  EXPECT_EQ(label->text, "542");
  // This write goes round the wallet, so the label must follow the stored value itself and cannot
  // rely on being told by Add or Deduct.
  Preferences::SetInt("TotalCash", 7);  // changed from anywhere, e.g. a purchase
  w.Frames(1);
  EXPECT_EQ(label->text, "7");
}
