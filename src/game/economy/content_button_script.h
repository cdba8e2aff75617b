#pragma once
// The script on every item button of a match scene. A locked item shows its lock and price
// instead of its apply button until the player pays the price in coins or watches a rewarded
// ad; the unlock is stored per scene under active scene name + objectName + "Locked".
#include <string>

#include "engine/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace game {

class ContentButtonScript : public engine::Component {
  ENGINE_COMPONENT(ContentButtonScript)
 public:
  engine::Ref<engine::Button> buyButton;           // pays the price in coins
  engine::Ref<engine::Button> adButton;            // watches a rewarded ad instead
  engine::Ref<engine::Button> applyButton;         // puts the item on; hidden while locked
  engine::Ref<engine::Button> showBuyPanelButton;  // opens this item's buy panel
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Image> contentImage;    // the item's picture
  engine::Ref<engine::GameObject> buyPanel;   // holds buyButton and adButton
  engine::Ref<engine::GameObject> lockImage;  // lock overlay
  std::string objectName;                     // part of the unlock key (set by the catalogue)
  int objectPrice = 0;                        // price in coins
  bool locked = true;                         // starts locked (set by the catalogue)

  // The unlock key of `objectName` in scene `sceneName`.
  static std::string UnlockKey(const std::string& sceneName, const std::string& objectName);
  // This item's unlock key in the active scene.
  std::string UnlockKey() const;
  // Whether the item is open now (not locked, or its key holds 1).
  bool IsUnlocked() const;

  // First frame: CheckLock, then wires the show-buy-panel, buy and watch-ad buttons.
  void Start() override;
  // Shows the lock and price while locked; otherwise UnlockItem.
  void CheckLock();
  // Hides the lock, the buy panel and the buy controls; shows the apply button.
  void UnlockItem();
  // Closes every sibling item's buy panel, then opens this one.
  void ShowBuyPanel();
  void RemoveBuyPanel();
  // Pays objectPrice through the match controller's wallet and unlocks on success.
  void BuyItem();
  // Asks for a "BuyItem" rewarded ad whose reward unlocks this item (if it still exists).
  void WatchAdToUnlockIt();
  // The unlock steps of BuyItem without any payment.
  void UnlockItemByAd();

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void StoreUnlockAndCelebrate();
};

}  // namespace game
