#include "game/economy/item_button_template.h"

#include <algorithm>

#include "game/core/look_overlay.h"
#include "game/core/ui_kit.h"
#include "game/economy/buy_card.h"
#include "game/economy/content_button_script.h"
#include "game/economy/economy_art.h"

namespace game {
using engine::GameObject;

namespace {
// A price label with its coin, the pair centred in a row of the label's parent. The price is
// only known once the copy starts (and the pay button copies it from the lock's label), so the
// label lays the pair out whenever its text changes: the font shrinks for long prices so the
// number never wraps or runs past the button.
class PriceRow : public engine::Component {
  ENGINE_COMPONENT(PriceRow)
 public:
  engine::Ref<engine::GameObject> coin;
  engine::Ref<engine::Text> source;  // copy the price from here (empty: the label is written)
  engine::Rect row;                  // in the parent's rectangle convention
  int maxFont = 14;

  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
  void Reflect(engine::FieldVisitor& v) override {
    v.Reference("coin", coin);
    v.Reference("source", source);
    v.Float("row.x", row.x);
    v.Float("row.y", row.y);
    v.Float("row.w", row.w);
    v.Float("row.h", row.h);
    v.Int("maxFont", maxFont);
  }

 private:
  void Refresh() {
    auto* t = GetComponent<engine::Text>();
    if (!t) return;
    if (engine::Text* s = source.Get()) t->text = s->text;
    if (t->text == laidOut) return;
    laidOut = t->text;
    const float c = row.h * 0.78f, gap = 2;
    // Why: digits of the bold face are about 0.7 em wide; a little more keeps a margin.
    const float em = 0.72f * static_cast<float>(std::max<size_t>(1, laidOut.size()));
    t->fontSize = std::clamp(static_cast<int>((row.w - c - gap) / em), 8, maxFont);
    const float textW = em * static_cast<float>(t->fontSize) + 2;
    const float left = row.x + std::max(0.f, (row.w - c - gap - textW) / 2);
    if (GameObject* icon = coin.Get()) ui::Place(icon, {left, row.y + (row.h - c) / 2, c, c});
    ui::Place(gameObject(), {left + c + gap, row.y, row.x + row.w - left - c - gap, row.h});
  }
  std::string laidOut = "\x01";  // never a price: the first refresh lays out
};

// A coin and a price label named `name` under `parent`, laid out in `row`; returns the label.
engine::Text* MakePriceRow(GameObject* parent, const std::string& name, engine::Rect row, const std::string& coinArt,
                           int font, engine::Color ink) {
  engine::Image* coin = ui::MakeImage(parent, "PriceCoin", {row.x, row.y, row.h, row.h}, coinArt,
                                      coinArt.empty() ? engine::Color{1.0f, 0.82f, 0.30f, 1} : ui::palette::kWhite);
  coin->preserveAspect = true;
  engine::Text* label = ui::MakeText(parent, name, {row.x + row.h, row.y, row.w - row.h, row.h}, "0", font, ink, true,
                                     engine::TextAnchor::MiddleLeft);
  auto* r = label->gameObject()->AddComponent<PriceRow>();
  r->coin = coin->gameObject();
  r->row = row;
  r->maxFont = font;
  return label;
}
// The buy panel: a narrow card for the left column with the item's picture on top, the pay
// button showing the price (copied from the lock's tag), the watch-ad button and a close
// control, all large enough for a finger. It is a child of the item button (so it scrolls
// with it) drawn and pressed outside the list's clipping.
void BuildBuyCard(GameObject* root, ContentButtonScript* script, engine::Image* itemPicture, const std::string& coinArt,
                  const std::string& adArt) {
  constexpr engine::Rect kCard{0, 0, 140, 344};
  const std::string cardArt = economy_art::Ui("popup", economy_art::Ui("panel", "art/ui/panel.png"));
  engine::Image* face = ui::MakePanel(root, "buyPanel", kCard, cardArt);
  economy_art::Frame(face);
  face->sliceBorder *= 0.6f;
  GameObject* panel = LookOverlay::Mark(face->gameObject(), LookOverlay::Kind::Card);
  auto* card = panel->AddComponent<BuyCard>();
  card->source = itemPicture;

  engine::Image* tile = ui::MakePanel(panel, "ItemTile", {10, 10, 120, 168},
                                      economy_art::Ui("panel", "art/ui/panel.png"));
  economy_art::Frame(tile);
  tile->sliceBorder *= 0.5f;
  tile->raycastTarget = false;
  engine::Image* pic = ui::MakeImage(tile->gameObject(), "Picture", {8, 8, 104, 152}, "");
  pic->preserveAspect = true;
  card->picture = pic;

  ui::MakeText(panel, "Title", {10, 182, 120, 30}, "Unlock", 22, ui::palette::kInk, true);
  const std::string closeArt = economy_art::Ui("buttonClose");
  engine::Button* close = ui::MakeButton(panel, "closeBuyPanel", {92, 4, 44, 44}, closeArt, closeArt.empty() ? "X" : "",
                                         nullptr, 24);
  if (!closeArt.empty()) close->GetComponent<engine::Image>()->preserveAspect = true;
  card->close = close;

  const engine::Rect pay{10, 216, 120, 56};
  engine::Button* buy = ui::MakeButton(panel, "buyButton", pay, economy_art::Ui("buttonPink"), "", nullptr);
  economy_art::Frame(buy->GetComponent<engine::Image>());
  script->buyButton = buy;
  engine::Text* buyPrice = MakePriceRow(buy->gameObject(), "buyPrice", {12, 12, pay.w - 24, pay.h - 24}, coinArt, 26,
                                        ui::palette::kInk);
  buyPrice->GetComponent<PriceRow>()->source = script->priceText;

  engine::Button* ad = ui::MakeButton(panel, "adButton", {pay.x, 278, pay.w, pay.h}, economy_art::Ui("buttonMint"), "",
                                      nullptr);
  economy_art::Frame(ad->GetComponent<engine::Image>());
  if (adArt.empty()) ad->GetComponent<engine::Image>()->color = ui::palette::kMint;
  else ui::MakeImage(ad->gameObject(), "Icon", {10, 8, 40, 40}, adArt)->preserveAspect = true;
  const float labelX = adArt.empty() ? 8.f : 52.f;
  ui::MakeText(ad->gameObject(), "Label", {labelX, 0, pay.w - labelX - 8, pay.h}, "Free", 24, ui::palette::kInk, true);
  script->adButton = ad;

  ShowOutsideScrollViews(panel);
  script->buyPanel = panel;
  panel->SetActive(false);
}
}  // namespace

GameObject* MakeItemButtonTemplate(GameObject* parent, engine::Rect r, const std::string& name) {
  const float w = r.w, h = r.h;
  const float pad = std::min(w, h) * 0.08f;
  const std::string panelArt = economy_art::Ui("panel", "art/ui/panel.png");
  const std::string lockArt = economy_art::Ui("lock");
  const std::string coinArt = economy_art::Ui("coin");
  const std::string adArt = economy_art::Ui("adVideo");
  const std::string pillArt = economy_art::Ui("toast");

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

  // A picture of the button's own frame, so shades laid over the button keep its rounded
  // corners (a plain block would stick out past them).
  auto frameShade = [&](GameObject* under, const std::string& objName, engine::Color tint) {
    engine::Image* img = ui::MakeImage(under, objName, {0, 0, w, h}, panelArt, tint);
    img->sliceBorder = bg->sliceBorder;
    if (panelArt.empty()) img->color.a *= 0.8f;  // no frame picture: a lighter plain shade
    return img;
  };

  // Lock overlay: a shade over the picture, the lock, and the price on a dark tag.
  GameObject* lock = frameShade(root, "lockImage", {0.30f, 0.16f, 0.34f, 0.42f})->gameObject();
  const float inset = std::min(w, h) * 0.1f;  // inside the frame's rim
  ui::MakeImage(lock, "LockIcon", {w * 0.30f, h * 0.12f, w * 0.40f, h * 0.40f}, lockArt,
                lockArt.empty() ? ui::palette::kInk : ui::palette::kWhite)
      ->preserveAspect = true;
  const engine::Rect tag{inset, h * 0.58f, w - 2 * inset, h * 0.28f};
  engine::Image* tagImg = ui::MakeImage(lock, "PriceTag", tag, pillArt,
                                        pillArt.empty() ? ui::palette::kInk : ui::palette::kWhite);
  if (!pillArt.empty()) tagImg->sliceBorder = economy_art::Slice(pillArt);
  const int priceFont = static_cast<int>(std::max(12.f, h * 0.17f));
  script->priceText = MakePriceRow(lock, "priceText", {tag.x + tag.h * 0.2f, tag.y, tag.w - tag.h * 0.4f, tag.h},
                                   coinArt, priceFont, ui::palette::kWhite);
  script->lockImage = lock;

  engine::Button* open = ui::MakeButton(root, "showBuyPanelButton", {0, 0, w, h}, "", "", nullptr);
  open->gameObject()->GetComponent<engine::Image>()->color = {1, 1, 1, 0};
  script->showBuyPanelButton = open;

  BuildBuyCard(root, script, picture, coinArt, adArt);
  root->SetActive(false);
  return root;
}

}  // namespace game
