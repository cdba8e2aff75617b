/*
 * Shows the coin store and the "Reward Collected" notice as two modal panels on one canvas, both
 * built hidden by Create and switched through their active flags. Start registers the manager in
 * `instance`; the static show and hide calls work through it and do nothing while none is
 * registered. The watch and close buttons call their own manager instead. Watching an ad only
 * sends a request to AdsInappManager, and a CoinLabel keeps the displayed balance current, so no
 * coins are counted here.
 */
#include "game/economy/store_manager.h"

#include "engine/game_object.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/audio/audio_manager.h"
#include "game/core/ui_kit.h"
#include "game/economy/coin_label.h"
#include "game/economy/economy_art.h"
#include "game/promo/cross_promo.h"

namespace game {
using engine::GameObject;

engine::Ref<StoreManager> StoreManager::instance;

namespace {
constexpr int kStoreSortingOrder = 800;  // above every scene canvas, below the popup dialog

// Returns the full-screen panel, not the frame, so one SetActive switches backdrop and frame
// together. Callers fetch the frame by the name "Frame", so the name here and in their Find calls
// must match.
GameObject* MakeModal(GameObject* parent, const std::string& name, engine::Rect frameRect) {
  GameObject* panel = ui::MakeNode(parent, name, {0, 0, 540, 960});
  ui::MakeBackdrop(panel, "Backdrop");
  engine::Image* frame = ui::MakePanel(panel, "Frame", frameRect, economy_art::Ui("popup", "art/ui/popup.png"));
  economy_art::Frame(frame);
  return panel;
}
}  // namespace

GameObject* StoreManager::Create() {
  GameObject* root = ui::MakeCanvas("StoreManager", kStoreSortingOrder);
  auto* m = root->AddComponent<StoreManager>();
  const std::string coinArt = economy_art::Ui("coin");

  GameObject* store = MakeModal(root, "storePanel", {40, 200, 460, 560});
  GameObject* frame = store->Find("Frame");
  ui::MakeText(frame, "Title", {20, 24, 420, 60}, "Coin Store", 40, ui::palette::kInk, true);
  ui::MakeImage(frame, "CoinIcon", {120, 100, 64, 64}, coinArt,
                coinArt.empty() ? engine::Color{1.0f, 0.82f, 0.30f, 1} : ui::palette::kWhite);
  engine::Text* balance = ui::MakeText(frame, "balanceText", {196, 100, 160, 64}, "0", 36, ui::palette::kInk, true,
                                       engine::TextAnchor::MiddleLeft);
  balance->minFontSize = ui::kSmallestReadableFont;
  // CoinLabel replaces the "0" with the wallet's balance when it is enabled and again in frames
  // where the balance differs, so opening the store needs no refresh call.
  balance->gameObject()->AddComponent<CoinLabel>();
  ui::MakeText(frame, "Offer", {30, 190, 400, 100}, "Watch a short video\nand get 500 coins!", 30);
  engine::Button* watch = ui::MakeButton(
      frame, "WatchAd500Coins", {50, 310, 360, 84}, economy_art::Ui("buttonMint"), "Watch Video  +500",
      [m = engine::Ref<StoreManager>(m)] {
        // The captured Ref is tested at press time, so a press after the manager is gone does
        // nothing, where a raw pointer would dangle.
        if (m) m->WatchAd500Coins();
      },
      30);
  // Why sliced: the button is wider than its picture, whose rounded ends must keep their shape.
  economy_art::Frame(watch->GetComponent<engine::Image>());
  ui::MakeButton(frame, "StoreOff", {130, 430, 200, 72}, economy_art::Ui("buttonLilac"), "Close",
                 [m = engine::Ref<StoreManager>(m)] {
                   if (m) m->StoreOff();
                 });
  m->storePanel = store;
  store->SetActive(false);

  GameObject* done = MakeModal(root, "PopupPanel", {60, 330, 420, 300});
  GameObject* doneFrame = done->Find("Frame");
  ui::MakeText(doneFrame, "Title", {20, 24, 380, 56}, "Reward Collected", 36, ui::palette::kInk, true);
  // The 500 is literal text here, in the offer and on the watch button; none of them is derived
  // from the "500Coins" request, so they have to be changed together.
  ui::MakeText(doneFrame, "Message", {20, 90, 380, 80}, "500 coins have been added!", 30);
  ui::MakeButton(doneFrame, "HidePopupPanel", {110, 196, 200, 72}, economy_art::Ui("buttonPink"), "OK",
                 [] { HidePopupPanel(); });
  m->PopupPanel = done;
  done->SetActive(false);
  return root;
}

StoreManager* StoreManager::Current() { return instance.Get(); }

void StoreManager::Start() {
  if (StoreManager* live = instance.Get(); live && live != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  GameObject::DontDestroyOnLoad(gameObject()->Root());
}

void StoreManager::ShowStorePanel() {
  StoreManager* m = instance.Get();
  if (!m) return;
  if (GameObject* p = m->storePanel.Get()) p->SetActive(true);
  AudioManager::PlayPopupSound();
}

void StoreManager::HideStorePanel() {
  StoreManager* m = instance.Get();
  if (!m) return;
  if (GameObject* p = m->storePanel.Get()) p->SetActive(false);
}

void StoreManager::showPopupPanel() {
  StoreManager* m = instance.Get();
  if (!m) return;
  if (GameObject* p = m->PopupPanel.Get()) p->SetActive(true);
}

void StoreManager::HidePopupPanel() {
  StoreManager* m = instance.Get();
  if (!m) return;
  if (GameObject* p = m->PopupPanel.Get()) p->SetActive(false);
  AudioManager::PlayButtonSound();
}

void StoreManager::StoreOff() {
  // Closing by the button also asks CrossPromo to show its icon; HideStorePanel only hides the
  // panel.
  CrossPromo::ShowCrossPromotionIcon();
  if (GameObject* p = storePanel.Get()) p->SetActive(false);
}

void StoreManager::WatchAd500Coins() {
  // The string tells the ads manager which reward is being asked for; without an ads manager the
  // press does nothing.
  if (AdsInappManager* ads = AdsInappManager::instance.Get()) ads->FetchAndCheckRewardedAd("500Coins");
}

void StoreManager::Reflect(engine::FieldVisitor& v) {
  v.Reference("storePanel", storePanel);
  v.Reference("PopupPanel", PopupPanel);
}

}  // namespace game
