#pragma once
// The coin balance under "TotalCash", read afresh from the preference store by every call.
// MainMenuManager.AddCash and GameManager.DeductMoney are built on these; the balance never
// goes below 0 and never wraps past the 32-bit range.
namespace game {

class CoinWallet {
 public:
  // The balance now (a stored negative value reads as 0).
  static int Balance();
  // Adds `amount` (saturating; a negative amount never takes the balance below 0) and saves
  // the preference store to disk at once. Returns the new balance.
  static int Add(int amount);
  // Takes `amount` when the balance covers it (balance >= amount) and returns true; otherwise
  // shows the "Insufficient Funds" popup with its store button and returns false. A negative
  // amount is refused without a popup. Does not save to disk.
  static bool Deduct(int amount);
  // Replaces the balance (development setting); negative values store 0.
  static void Set(int amount);
  // Shows the refusal popup of a too-expensive purchase.
  static void ShowInsufficientFunds();
};

// Texts of the refusal popup.
inline constexpr const char* kInsufficientFundsHeading = "Insufficient Funds";
inline constexpr const char* kInsufficientFundsBody = "You do not have enough gems to perform this action.";

}  // namespace game
