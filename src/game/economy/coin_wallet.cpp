/*
 * Reads and writes the coin balance straight in the preference store, with no cached copy. Balance
 * floors what it reads at 0, and Add and Deduct both start from it.
 */
#include "game/economy/coin_wallet.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/log.h"
#include "engine/preferences.h"
#include "game/core/pref_keys.h"
#include "game/economy/popup_manager.h"

namespace game {

int CoinWallet::Balance() { return std::max(0, engine::Preferences::GetInt(keys::kTotalCash)); }

int CoinWallet::Add(int amount) {
  // The sum is taken in 64 bits because int could overflow: 2147483640 plus 100 is stored as
  // 2147483647, while 30 plus -50 is stored as 0.
  long long next = static_cast<long long>(Balance()) + amount;
  int stored = static_cast<int>(std::clamp<long long>(next, 0, INT_MAX));
  engine::Preferences::SetInt(keys::kTotalCash, stored);
  engine::Preferences::Save();
  return stored;
}

bool CoinWallet::Deduct(int amount) {
  if (amount < 0) {
    // A negative price would pay the player for an item; refuse it as bad scene data.
    engine::Log("coins: refused a negative price " + std::to_string(amount));
    return false;
  }
  int balance = Balance();
  if (balance < amount) {
    ShowInsufficientFunds();
    return false;
  }
  engine::Preferences::SetInt(keys::kTotalCash, balance - amount);
  return true;
}

void CoinWallet::Set(int amount) { engine::Preferences::SetInt(keys::kTotalCash, std::max(0, amount)); }

void CoinWallet::ShowInsufficientFunds() {
  PopupManager::ShowPopup(kInsufficientFundsHeading, kInsufficientFundsBody, true);
}

}  // namespace game
