#pragma once
// The coin store panel (coins for watching a rewarded ad) and the small confirmation panel
// shown when that reward has been granted. A persistent object that registers on its first
// frame; a later copy removes itself then. Static operations do nothing without a manager.
#include "engine/component.h"

namespace game {

class StoreManager : public engine::Component {
  ENGINE_COMPONENT(StoreManager)
 public:
  engine::Ref<engine::GameObject> storePanel;  // the coin store panel
  engine::Ref<engine::GameObject> PopupPanel;  // "coins added" confirmation panel

  // Builds a ready manager with its own panels (a high-order canvas), as a scene root.
  static engine::GameObject* Create();
  // The registered manager, or null.
  static StoreManager* Current();

  // Shows the store panel with the popup sound.
  static void ShowStorePanel();
  // Hides the store panel.
  static void HideStorePanel();
  // Shows the reward confirmation panel (called when the coins reward is granted).
  static void showPopupPanel();
  // The confirmation panel's OK button: hides it.
  static void HidePopupPanel();
  // The store's close button: brings the promotion icon back, then hides the store.
  void StoreOff();
  // The store's ad button: asks for the "500Coins" rewarded ad.
  void WatchAd500Coins();

  void Start() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  static engine::Ref<StoreManager> instance;
};

}  // namespace game
