/*
 * Runs one modal dialog that keeps its widgets and switches their texts and visibility between two
 * layouts. Create builds the tree hidden, and Start registers the manager in `i`, which the static
 * calls look up, returning early when it is empty. A ShowPopup form fills texts and sets active
 * flags, then Open sizes the frame from those flags, activates the panel and plays a sound.
 * HidePopup and OpenStore hide the panel and run RestLayout, so the layout of one popup does not
 * carry over into the next.
 */
#include "game/economy/popup_manager.h"

#include "engine/game_object.h"
#include "game/audio/audio_manager.h"
#include "game/core/ui_kit.h"
#include "game/economy/economy_art.h"
#include "game/economy/store_manager.h"

namespace game {
using engine::GameObject;

// Set in Start rather than in Create, so a show request made between the two does nothing unless
// another manager is already registered.
engine::Ref<PopupManager> PopupManager::i;

namespace {
constexpr int kPopupSortingOrder = 900;     // above every scene canvas and the store
constexpr float kPlainFrameHeight = 340;    // heading, up to four lines and the buttons
constexpr float kPictureFrameHeight = 460;  // heading, two texts, the picture and the buttons
}  // namespace

GameObject* PopupManager::Create() {
  GameObject* root = ui::MakeCanvas("PopupManager", kPopupSortingOrder);
  auto* m = root->AddComponent<PopupManager>();
  GameObject* panel = ui::MakeNode(root, "popupPanel", {0, 0, 540, 960});
  ui::MakeBackdrop(panel, "Backdrop");
  std::string panelArt = economy_art::Ui("popup", "art/ui/popup.png");
  engine::Image* frameImg = ui::MakePanel(panel, "Frame", {40, 250, 460, 460}, panelArt);
  economy_art::Frame(frameImg);
  GameObject* frame = frameImg->gameObject();
  m->heading = ui::MakeText(frame, "heading", {20, 24, 420, 56}, "", 36, ui::palette::kInk, true);
  m->body = ui::MakeText(frame, "body", {30, 96, 400, 220}, "", 28);
  m->upperBody = ui::MakeText(frame, "upperBody", {30, 86, 400, 64}, "", 28);
  engine::Image* picFrameImg = ui::MakeImage(frame, "imageFrame", {150, 156, 160, 140}, economy_art::Ui("panel"),
                                             ui::palette::kWhite);
  economy_art::Frame(picFrameImg);
  GameObject* picFrame = picFrameImg->gameObject();
  engine::Image* pic = ui::MakeImage(picFrame, "image", {10, 10, 140, 120}, "");
  pic->preserveAspect = true;
  m->image = pic;
  m->lowerBody = ui::MakeText(frame, "lowerBody", {30, 304, 400, 40}, "", 28);
  m->closeButton = ui::MakeButton(frame, "HidePopup", {40, 366, 180, 68}, economy_art::Ui("buttonPink"), "OK", [] {
                     HidePopup();
                   })->gameObject();
  m->storeButton =
      ui::MakeButton(frame, "storeButton", {240, 366, 180, 68}, economy_art::Ui("buttonMint"), "Get Coins", [] {
        OpenStore();
      })->gameObject();
  m->popupPanel = panel;
  m->RestLayout();
  panel->SetActive(false);
  return root;
}

PopupManager* PopupManager::Current() { return i.Get(); }

bool PopupManager::IsShown() {
  PopupManager* m = i.Get();
  GameObject* panel = m ? m->popupPanel.Get() : nullptr;
  return panel && panel->activeSelf();
}

void PopupManager::Start() {
  // A second manager destroys itself and returns before touching `i`, so the live one and its
  // dialog stay registered.
  if (PopupManager* live = i.Get(); live && live != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  i = this;
  GameObject::DontDestroyOnLoad(gameObject()->Root());
}

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.Get()) text->text = s;
}
}  // namespace

void PopupManager::RestLayout() {
  engine::SetActive(upperBody, false);
  engine::SetActive(lowerBody, false);
  // Switches the picture's parent, the bordered frame, so the border disappears along with the
  // picture.
  if (engine::Image* pic = image.Get(); pic && pic->gameObject()->parent())
    pic->gameObject()->parent()->SetActive(false);
  engine::SetActive(body, true);
  engine::SetActive(storeButton, false);
}

// Derives the positions from the chosen height. Plain: height 340 puts the frame at y 310 (480 -
// 170) and the buttons at 246, leaving the body 144 high, from 90 to 234, which ends 12 above the
// buttons. Picture: height 460 gives y 250 and buttons at 366, below the lower text that ends at
// 344. The 94 covers a 68-high button and 26 beneath it.
void PopupManager::ArrangeButtons() {
  GameObject* close = closeButton.Get();
  GameObject* store = storeButton.Get();
  if (!close) return;
  // Why: the plain dialog holds a few lines only; its frame fits them instead of standing
  // half empty around them. The picture layout keeps the tall frame for its picture.
  const bool picture = upperBody.Get() && upperBody->gameObject()->activeSelf();
  // No reference to the frame is stored, so it is reached as the close button's parent; the close
  // button must stay a direct child of it.
  GameObject* frame = close->parent();
  const float height = picture ? kPictureFrameHeight : kPlainFrameHeight;
  const float buttonsY = height - 94;
  if (frame) {
    ui::Place(frame, {40, 480 - height / 2, 460, height});
    if (engine::Text* h = heading.Get()) ui::Place(h->gameObject(), {20, 24, 420, 56});
    if (engine::Text* b = body.Get()) ui::Place(b->gameObject(), {30, 90, 400, buttonsY - 102});
    if (engine::Text* u = upperBody.Get()) ui::Place(u->gameObject(), {30, 86, 400, 64});
    if (engine::Image* shown = image.Get(); shown && shown->gameObject()->parent())
      ui::Place(shown->gameObject()->parent(), {150, 156, 160, 140});
    if (engine::Text* l = lowerBody.Get()) ui::Place(l->gameObject(), {30, 304, 400, 40});
  }
  const bool pair = store && store->activeSelf();
  // Alone, the close button is centred: (460 - 180) / 2 = 140. As a pair, the buttons span 40 to
  // 220 and 240 to 420, leaving a margin of 40 on both sides.
  ui::Place(close, {pair ? 40.f : 140.f, buttonsY, 180, 68});
  if (store) ui::Place(store, {240, buttonsY, 180, 68});
}

void PopupManager::Open() {
  // Reads the active flags, so the caller must have set them first; placing before activation
  // means the panel appears already fitted.
  ArrangeButtons();
  engine::SetActive(popupPanel, true);
  AudioManager::PlayPopupSound();
}

void PopupManager::ShowPopup(const std::string& headingText, const std::string& bodyText) {
  PopupManager* m = i.Get();
  if (!m) return;
  SetText(m->heading, headingText);
  SetText(m->body, bodyText);
  engine::SetActive(m->storeButton, false);
  m->Open();
}

void PopupManager::ShowPopup(const std::string& headingText, const std::string& bodyText, bool showStoreButton) {
  PopupManager* m = i.Get();
  if (!m) return;
  SetText(m->heading, headingText);
  SetText(m->body, bodyText);
  engine::SetActive(m->storeButton, showStoreButton);
  m->Open();
}

void PopupManager::ShowPopup(const std::string& headingText, const std::string& upperText, const std::string& lowerText,
                             const engine::Sprite& sprite) {
  PopupManager* m = i.Get();
  if (!m) return;
  SetText(m->heading, headingText);
  SetText(m->upperBody, upperText);
  SetText(m->lowerBody, lowerText);
  // Turning upperBody on is what selects the tall frame in ArrangeButtons.
  engine::SetActive(m->upperBody, true);
  engine::SetActive(m->lowerBody, true);
  engine::SetActive(m->body, false);
  if (engine::Image* pic = m->image.Get()) {
    pic->sprite = sprite;
    if (GameObject* frame = pic->gameObject()->parent()) frame->SetActive(true);
  }
  engine::SetActive(m->storeButton, false);
  m->Open();
}

void PopupManager::ShowPopup(const std::string& bodyText) {
  PopupManager* m = i.Get();
  if (!m) return;
  // From a closed dialog this shows the plain layout without a store button, since closing reset
  // both, under whatever heading was set last.
  SetText(m->body, bodyText);
  m->Open();
}

void PopupManager::HidePopup() {
  PopupManager* m = i.Get();
  if (!m) return;
  engine::SetActive(m->popupPanel, false);
  m->RestLayout();
  AudioManager::PlayButtonSound();
}

void PopupManager::OpenStore() {
  PopupManager* m = i.Get();
  if (!m) return;
  // The dialog sorts above the store (900 against 800), so it has to be hidden for the store panel
  // to be seen unobstructed.
  engine::SetActive(m->popupPanel, false);
  // Why: the store button closes the dialog too; leaving its layout would carry the store
  // button into the next body-only popup.
  m->RestLayout();
  StoreManager::ShowStorePanel();
}

void PopupManager::Reflect(engine::FieldVisitor& v) {
  v.Reference("popupPanel", popupPanel);
  v.Reference("heading", heading);
  v.Reference("body", body);
  v.Reference("upperBody", upperBody);
  v.Reference("lowerBody", lowerBody);
  v.Reference("image", image);
  v.Reference("storeButton", storeButton);
  v.Reference("closeButton", closeButton);
}

}  // namespace game
