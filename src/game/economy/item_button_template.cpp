#include "game/economy/item_button_template.h"

#include <algorithm>

#include "game/economy/content_button_script.h"
#include "game/economy/economy_art.h"
#include "game/scenes/ui_kit.h"

namespace game {
using engine::GameObject;

GameObject* MakeItemButtonTemplate(GameObject* parent, engine::Rect r, const std::string& name) {
  const float w = r.w, h = r.h;
  const float pad = std::min(w, h) * 0.08f;
  const std::string panelArt = economy_art::Ui("panel", "art/ui/panel.png");
  const std::string lockArt = economy_art::Ui("lock");
  const std::string coinArt = economy_art::Ui("coin");
  const std::string adArt = economy_art::Ui("adVideo");

  // The root's image is the background that a locked item's tint colours.
  engine::Image* bg = ui::MakePanel(parent, name, r, panelArt);
  economy_art::Frame(bg);
  GameObject* root = bg->gameObject();
  auto* script = root->AddComponent<ContentButtonScript>();

  engine::Image* picture = ui::MakeImage(root, "contentImage", {pad, pad, w - 2 * pad, h - 2 * pad}, "");
  picture->preserveAspect = true;
  script->contentImage = picture;

  engine::Button* apply = ui::MakeButton(root, "applyButton", {0, 0, w, h}, "", "", nullptr);
  apply->gameObject()->GetComponent<engine::Image>()->color = {1, 1, 1, 0};
  script->applyButton = apply;

  // Lock overlay: a shade over the picture, a lock and the price.
  const engine::Rect inner{pad / 2, pad / 2, w - pad, h - pad};  // inside the rounded frame
  GameObject* lock = ui::MakeImage(root, "lockImage", inner, "", {0.30f, 0.16f, 0.34f, 0.30f})
                         ->gameObject();
  ui::MakeImage(lock, "LockIcon", {w * 0.30f, h * 0.14f, w * 0.40f, h * 0.40f}, lockArt,
                lockArt.empty() ? ui::palette::kInk : ui::palette::kWhite)
      ->preserveAspect = true;
  ui::MakeImage(lock, "PriceCoin", {w * 0.10f, h * 0.62f, h * 0.26f, h * 0.26f}, coinArt,
                coinArt.empty() ? engine::Color{1.0f, 0.82f, 0.30f, 1} : ui::palette::kWhite)
      ->preserveAspect = true;
  script->priceText = ui::MakeText(lock, "priceText", {w * 0.10f + h * 0.28f, h * 0.60f,
                                                       w * 0.85f - h * 0.28f, h * 0.30f},
                                   "0", static_cast<int>(std::max(14.f, h * 0.2f)),
                                   ui::palette::kWhite, true, engine::TextAnchor::MiddleLeft);
  script->lockImage = lock;

  engine::Button* open = ui::MakeButton(root, "showBuyPanelButton", {0, 0, w, h}, "", "", nullptr);
  open->gameObject()->GetComponent<engine::Image>()->color = {1, 1, 1, 0};
  script->showBuyPanelButton = open;

  // Buy panel: pay with coins (upper half) or watch an ad (lower half), over the button.
  GameObject* panel = ui::MakeImage(root, "buyPanel", {0, 0, w, h}, "", {1, 1, 1, 0})
                          ->gameObject();
  const int font = static_cast<int>(std::max(14.f, h * 0.16f));
  const float bh = h / 2 - 1.5f * pad;
  script->buyButton = ui::MakeButton(panel, "buyButton", {pad, pad, w - 2 * pad, bh},
                                     economy_art::Ui("buttonPink"), "Buy", nullptr, font);
  engine::Button* ad = ui::MakeButton(panel, "adButton",
                                      {pad, h / 2 + pad / 2, w - 2 * pad, bh},
                                      economy_art::Ui("buttonMint"), adArt.empty() ? "Video" : "",
                                      nullptr, font);
  if (!adArt.empty())
    ui::MakeImage(ad->gameObject(), "Icon", {(w - 2 * pad - bh) / 2, 0, bh, bh}, adArt)
        ->preserveAspect = true;
  else ad->gameObject()->GetComponent<engine::Image>()->color = ui::palette::kMint;
  script->adButton = ad;
  script->buyPanel = panel;
  panel->SetActive(false);

  root->SetActive(false);
  return root;
}

}  // namespace game
