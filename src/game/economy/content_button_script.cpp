/*
 * Runs an item button from locked to open. Start shows the stored state and wires the buttons; a
 * purchase or an ad reward then meets in StoreUnlockAndCelebrate, which stores the unlock,
 * refreshes the button through CheckLock and shows the popup. The preference key is the lasting
 * record, while the locked field only says whether that key matters and is not changed here.
 */
#include "game/economy/content_button_script.h"

#include "engine/game_object.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/audio/audio_manager.h"
#include "game/core/pref_keys.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/popup_manager.h"
#include "game/match/game_manager.h"

namespace game {
using engine::GameObject;

namespace {
const char* const kPraise[] = {
    "Great choice!",
    "Beautiful Item!",
    "You have a sweet taste!",
    "Amazing Product!",
    "Perfect item to increase win probability!",
    "What a choice!",
};
}  // namespace

std::string ContentButtonScript::UnlockKey(const std::string& sceneName, const std::string& objectName) {
  // The parts are joined without a separator: scene "Room" and object "Hat1" give
  // "RoomHat1Locked". Changing either name makes an earlier unlock unreadable.
  return sceneName + objectName + keys::kLockedSuffix;
}

std::string ContentButtonScript::UnlockKey() const {
  return UnlockKey(engine::World::Get().ActiveSceneName(), objectName);
}

bool ContentButtonScript::IsUnlocked() const { return !locked || engine::Preferences::GetInt(UnlockKey()) != 0; }

void ContentButtonScript::Start() {
  CheckLock();
  // The listeners hold a Ref instead of a raw this, so a press that comes after the component is
  // gone does nothing.
  engine::Ref<ContentButtonScript> me(this);
  if (engine::Button* b = showBuyPanelButton.Get())
    b->onClick.AddListener([me] {
      if (me) me->ShowBuyPanel();
    });
  if (engine::Button* b = buyButton.Get())
    b->onClick.AddListener([me] {
      if (me) me->BuyItem();
    });
  if (engine::Button* b = adButton.Get())
    b->onClick.AddListener([me] {
      if (me) me->WatchAdToUnlockIt();
    });
}

void ContentButtonScript::CheckLock() {
  if (locked && engine::Preferences::GetInt(UnlockKey()) == 0) {
    engine::SetActive(lockImage, true);
    engine::SetActive(applyButton, false);
    if (engine::Text* t = priceText.Get()) t->text = std::to_string(objectPrice);
    return;
  }
  UnlockItem();
}

void ContentButtonScript::UnlockItem() {
  engine::SetActive(lockImage, false);
  engine::SetActive(buyPanel, false);
  engine::SetActive(buyButton, false);
  engine::SetActive(showBuyPanelButton, false);
  engine::SetActive(applyButton, true);
}

void ContentButtonScript::ShowBuyPanel() {
  if (GameObject* parent = gameObject()->parent()) {
    // The loop covers this item too, so its own panel must be opened after it, or it would be
    // closed again at once.
    for (int c = 0; c < parent->childCount(); ++c)
      if (auto* sibling = parent->GetChild(c)->GetComponent<ContentButtonScript>()) sibling->RemoveBuyPanel();
  }
  engine::SetActive(buyPanel, true);
}

void ContentButtonScript::RemoveBuyPanel() { engine::SetActive(buyPanel, false); }

void ContentButtonScript::BuyItem() {
  // Why: a second tap that arrives before the buy controls are hidden must not pay again
  // for an item that is already open.
  if (IsUnlocked()) {
    // Refreshes the controls, so a button still showing its lock catches up with the stored
    // unlock.
    CheckLock();
    return;
  }
  // The match controller's wallet; a button shown outside a match (tools, tests) pays
  // through the same wallet operation directly.
  GameManager* gm = GameManager::instance.Get();
  // A failed deduction ends here, before any key is written, so the item stays locked.
  if (!(gm ? gm->DeductMoney(objectPrice) : CoinWallet::Deduct(objectPrice))) return;
  StoreUnlockAndCelebrate();
}

void ContentButtonScript::WatchAdToUnlockIt() {
  AdsInappManager* ads = AdsInappManager::instance.Get();
  if (!ads) return;
  // The reward callback is set before the ad is requested, so it is already in place when the ad
  // reports back.
  ads->rewardMethod = RewardMethod::Bind(this, &ContentButtonScript::UnlockItemByAd);
  ads->FetchAndCheckRewardedAd("BuyItem");
}

void ContentButtonScript::UnlockItemByAd() {
  // The item may have been bought with coins while the ad ran; then only the display is refreshed,
  // with no second popup or sound.
  if (IsUnlocked()) {
    CheckLock();
    return;
  }
  StoreUnlockAndCelebrate();
}

void ContentButtonScript::StoreUnlockAndCelebrate() {
  // The key must be written before CheckLock reads it, or the lock and price would be shown again.
  engine::Preferences::SetInt(UnlockKey(), 1);
  CheckLock();
  RemoveBuyPanel();
  // The bounds are inclusive and match the six entries of kPraise; change them together with the
  // list.
  const char* praise = kPraise[engine::Random::RangeInclusive(0, 5)];
  engine::Sprite picture;
  if (engine::Image* img = contentImage.Get()) picture = img->sprite;
  PopupManager::ShowPopup("Purchased", praise, "Item Unlocked!", picture);
  AudioManager::PlayPositiveSound();
}

void ContentButtonScript::Reflect(engine::FieldVisitor& v) {
  v.Reference("buyButton", buyButton);
  v.Reference("adButton", adButton);
  v.Reference("applyButton", applyButton);
  v.Reference("showBuyPanelButton", showBuyPanelButton);
  v.Reference("priceText", priceText);
  v.Reference("contentImage", contentImage);
  v.Reference("buyPanel", buyPanel);
  v.Reference("lockImage", lockImage);
  v.String("objectName", objectName);
  v.Int("objectPrice", objectPrice);
  v.Bool("locked", locked);
}

}  // namespace game
