// The playing controls of a match scene: the top controls, the dress-up and makeup panels
// with their category bars and content lists, the makeup tools, the item button template
// with the icon sets, and the finish control.
//
// Screen layout (540x960): top controls in the top 100 pixels; category bars in a column on
// the left edge and content lists in a column on the right edge, so the character stays clear
// in between; the bottom 90 pixels stay free for a banner ad.
#include "engine/render/sprite_renderer.h"
#include "game/core/art_catalog.h"
#include "game/core/look_overlay.h"
#include "game/core/ui_kit.h"
#include "game/economy/buy_card.h"
#include "game/economy/coin_label.h"
#include "game/economy/item_button_template.h"
#include "game/makeup/ui_element_dragger.h"
#include "game/match/selection_marks.h"
#include "game/scenes/match_scene_parts.h"
#include "game/scenes/screens_ui.h"

namespace game::matchscene {
using engine::GameObject;
using engine::Rect;

namespace {
std::string UiArt(const std::string& key) { return ArtCatalog::Get().Path("ui", key); }

constexpr Rect kContentPanelRect{430, 108, 106, 752};
// The theme's card (screen pixels): the foot of the left column, below the tallest category bar
// (seven tabs), clear of the model and above the banner strip.
constexpr Rect kThemeCard{4, 704, 140, 162};
constexpr float kCell = 80;
constexpr float kTab = 68, kTabGap = 14;
constexpr Rect kCategoryBarRect{4, 108, kTab + 2 * 8, 0};  // height follows the tab count

// One content panel of a mode, with the category it stands for.
struct Panel {
  const char* category;
  const char* listName;
  GameManager::ObjRef GameManager::*content;
  GameManager::ObjRef GameManager::*buttonsParent;  // null for makeup tools
};
constexpr Panel kDressupPanels[] = {
    {"dresses", "dressesButtonsParent", &GameManager::dressesContent, &GameManager::dressesButtonsParent},
    {"hair", "hairButtonsParent", &GameManager::hairContent, &GameManager::hairButtonsParent},
    {"shoes", "shoesButtonsParent", &GameManager::shoesContent, &GameManager::shoesButtonsParent},
    {"bags", "bagsButtonsParent", &GameManager::bagsContent, &GameManager::bagsButtonsParent},
    {"necklaces", "necklacesButtonsParent", &GameManager::necklacesContent, &GameManager::necklacesButtonsParent},
    {"bracelets", "braceletsButtonsParent", &GameManager::braceletsContent, &GameManager::braceletsButtonsParent},
    {"headbands", "headbandsButtonsParent", &GameManager::headbandsContent, &GameManager::headbandsButtonsParent},
};
constexpr Panel kMakeupPanels[] = {
    {"eyeballs", "eyeballsButtonsParent", &GameManager::eyeballsContent, &GameManager::eyeballsButtonsParent},
    {"blushes", "blushesTools", &GameManager::blushesContent, nullptr},
    {"eyebrows", "eyebrowsTools", &GameManager::eyebrowsContent, nullptr},
    {"eyelashes", "eyelashesTools", &GameManager::eyelashesContent, nullptr},
    {"lipsticks", "lipsticksTools", &GameManager::lipsticksContent, nullptr},
};

// An inactive world object whose child i shows the button picture of item i.
GameObject* MakeIconSet(const std::string& name, const MatchCategoryData& category, bool colours) {
  GameObject* set = GameObject::Create(name);
  for (size_t i = 0; i < category.items.size(); ++i) {
    const MatchItemData& item = category.items[i];
    auto* r = GameObject::Create("icon" + std::to_string(i), set)->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite::Load(item.icon);
    if (colours)
      if (auto c = ParseHexColor(item.iconColor)) r->color = *c;
  }
  set->SetActive(false);
  return set;
}

// The makeup tools of one kind: the tool picture in the item's shade (pressed and dragged onto
// the face), its tip marker as child 0, and a swatch of the item it applies.
void MakeTools(GameObject* list, const MatchCategoryData& category, GameObject* glow) {
  const Tooltype type = category.key == "blushes"     ? Tooltype::Blushes
                        : category.key == "eyebrows"  ? Tooltype::Eyebrows
                        : category.key == "eyelashes" ? Tooltype::Eyelashes
                                                      : Tooltype::Lipstick;
  const char* toolName = type == Tooltype::Blushes     ? "BlushesTool"
                         : type == Tooltype::Eyebrows  ? "EyebrowsTool"
                         : type == Tooltype::Eyelashes ? "EyelashesTool"
                                                       : "LipstickTool";
  std::optional<ArtTool> tool = ArtCatalog::Get().Tool(category.key);
  const float k = tool && tool->size.x > 0 ? kCell / tool->size.x : 1.f;
  const engine::Vec2 cell{kCell, tool && tool->size.x > 0 ? tool->size.y * k : kCell * 4 / 3};
  if (auto* layout = list->GetComponent<engine::LayoutGroup>()) layout->cellSize = cell;
  for (size_t i = 0; i < category.items.size(); ++i) {
    // Each tool is drawn in its item's own shade; the plain tool stands in when a scene has none.
    const std::string& picture = category.items[i].tool.empty() && tool ? tool->image : category.items[i].tool;
    engine::Image* img = ui::MakeImage(list, toolName + std::to_string(i), {0, 0, cell.x, cell.y}, picture,
                                       picture.empty() ? ui::palette::kPink : ui::palette::kWhite);
    img->preserveAspect = true;
    img->raycastTarget = true;
    GameObject* tip = GameObject::Create("tip", img->gameObject());  // child 0: the painting point
    tip->localPosition = tool ? engine::Vec3{tool->tip.x * k, tool->tip.y * k, 0} : engine::Vec3{0, -cell.y / 2, 0};
    // Why: the item's own picture on a chip beside the tool's body shows its shape (arched or
    // straight brows, long or winged lashes) without covering the tool.
    const float chip = cell.x * 0.34f;
    ui::MakeImage(img->gameObject(), "swatchChip", {cell.x - chip - 1, cell.y - chip - 3, chip, chip},
                  UiArt("swatchChip"), ui::palette::kWhite);
    ui::MakeImage(img->gameObject(), "swatch", {cell.x - chip + 3, cell.y - chip + 1, chip - 8, chip - 8},
                  category.items[i].image)
        ->preserveAspect = true;
    auto* dragger = img->gameObject()->AddComponent<UIElementDragger>();
    dragger->selectToolType = type;
    dragger->toolIndex = static_cast<int>(i);
    dragger->tipGlow = glow;
  }
}

// One mode's panel: its switch button, content panels and category bar.
GameObject* BuildMode(GameObject* canvas, GameManager& gm, const MatchSceneData& data, const char* name,
                      const char* barName, const Panel* panels, size_t count) {
  // Why: the glow of a dragged tool's tip goes before the mode's panels, so it is drawn under
  // the tools.
  GameObject* glow = nullptr;
  for (size_t i = 0; i < count && !glow; ++i)
    if (!panels[i].buttonsParent) glow = MakeTipGlow(canvas);
  GameObject* mode = ui::MakeNode(canvas, name, {0, 0, 540, 960});
  // Why: the bar (with the theme's card) before the lists, so an item's open buy card, which
  // stands in the left column, is drawn (and pressed) over them.
  Rect barRect = kCategoryBarRect;
  barRect.h = count * kTab + (count + 1) * kTabGap;
  engine::Image* bar = ui::MakePanel(mode, barName, barRect, UiArt("panel"));
  bar->sliceBorder = ArtCatalog::Get().NinePatch(UiArt("panel")) * 0.5f;
  std::vector<GameObject*> contents;
  for (size_t i = 0; i < count; ++i) {
    const Panel& p = panels[i];
    GameObject* list = MakeContentPanel(mode, std::string(p.category) + "Content", p.listName, gm.*p.content);
    if (p.buttonsParent) gm.*p.buttonsParent = list;
    else MakeTools(list, data.Category(p.category), glow);
    MarkChosenEntries(list, gm, p.category);
    contents.push_back((gm.*p.content).Get());
  }
  for (size_t i = 0; i < count; ++i) {
    MakeCategoryTab(bar->gameObject(), gm, panels[i].category, contents[i],
                    {(barRect.w - kTab) / 2, kTabGap + i * (kTab + kTabGap), kTab, kTab});
    MakeCloseButton(contents[i], gm, bar->gameObject());
  }
  if (!glow) MakeThemeCard(bar->gameObject(), data);  // the dress-up mode: the one without makeup tools
  return mode;
}
}  // namespace

void MakeMakeupTools(GameObject* list, const MatchCategoryData& category, GameObject* glow) {
  MakeTools(list, category, glow);
}

GameObject* MakeTipGlow(GameObject* canvas) {
  std::optional<ArtTool> dab = ArtCatalog::Get().Tool("dab");
  const std::string picture = dab ? dab->image : "";
  // Why: a warm halo a little wider than a lipstick's stroke, soft enough to leave the lips
  // under it readable.
  engine::Image* glow = ui::MakeImage(
      canvas, "toolTipGlow", {0, 0, 44, 44}, picture,
      picture.empty() ? engine::Color{1, 0.9f, 0.6f, 0.45f} : engine::Color{1, 0.95f, 0.7f, 1});
  glow->maskable = false;
  glow->gameObject()->SetActive(false);
  return glow->gameObject();
}

GameObject* MakeContentPanel(GameObject* parent, const std::string& panelName, const std::string& listName,
                             GameManager::ObjRef& field) {
  engine::Image* frame = ui::MakePanel(parent, panelName, kContentPanelRect, UiArt("panel"));
  frame->sliceBorder = ArtCatalog::Get().NinePatch(UiArt("panel")) * 0.5f;
  ui::ScrollList list = ui::MakeScrollList(frame->gameObject(), panelName + "List",
                                           {7, 34, kContentPanelRect.w - 14, kContentPanelRect.h - 40},
                                           engine::LayoutGroup::Axis::Vertical, {kCell, kCell}, 1);
  list.content->SetName(listName);
  if (auto* layout = list.content->GetComponent<engine::LayoutGroup>()) {
    layout->spacing = 6;
    layout->padding = 6;
  }
  frame->gameObject()->SetActive(false);
  field = frame->gameObject();
  return list.content;
}

void MarkChosenEntries(GameObject* list, GameManager& gm, const std::string& category) {
  auto* marks = list->AddComponent<ListSelectionMarks>();
  if (GameObject* character = gm.playerCharacter.Get()) marks->items = character->Find(category);
  marks->markImage = UiArt("selectedFrame");
  marks->markBorder = ArtCatalog::Get().NinePatch(marks->markImage) * 0.5f;
}

engine::Button* MakeCategoryTab(GameObject* bar, GameManager& gm, const std::string& category, GameObject* panel,
                                Rect r) {
  engine::Ref<GameManager> self(&gm);
  engine::Ref<GameObject> target(panel);
  std::string art = ArtCatalog::Get().Path("tabs", category);
  engine::Button* b = ui::MakeButton(
      bar, "GotoContent" + (panel ? panel->name() : category), r, art, art.empty() ? category : "",
      [self, target] {
        if (GameManager* g = self.Get()) g->GotoContent(target.Get());
      },
      16);
  const std::string ring = UiArt("selectedFrame");
  engine::Image* mark = ui::MakeImage(b->gameObject(), ListSelectionMarks::kMarkName, {-5, -5, r.w + 10, r.h + 10},
                                      ring, ring.empty() ? engine::Color{1, 0.71f, 0.15f, 0.5f} : ui::palette::kWhite);
  mark->sliceBorder = ArtCatalog::Get().NinePatch(ring) * 0.6f;
  mark->gameObject()->SetActive(false);
  auto* follow = b->gameObject()->AddComponent<TabSelectionMark>();
  follow->panel = panel;
  follow->mark = mark->gameObject();
  return b;
}

engine::Button* MakeIconButton(GameObject* parent, const std::string& name, Rect r, const std::string& icon,
                               const std::string& caption, std::function<void()> onClick) {
  engine::Image* hit = ui::MakeImage(parent, name, r, "", {1, 1, 1, 0});
  hit->raycastTarget = true;
  auto* b = hit->gameObject()->AddComponent<engine::Button>();
  if (onClick) b->onClick.AddListener(std::move(onClick));
  const float side = std::min(r.w, r.h - 26);
  engine::Image* img = ui::MakeImage(hit->gameObject(), "Icon", {(r.w - side) / 2, 0, side, side}, icon,
                                     icon.empty() ? ui::palette::kPink : ui::palette::kWhite);
  img->preserveAspect = true;
  ui::MakeText(hit->gameObject(), "Label", {-10, side, r.w + 20, r.h - side}, caption, 20, ui::palette::kInk, true);
  return b;
}

GameObject* MakeThemeCard(GameObject* bar, const MatchSceneData& data) {
  constexpr Rect kCard = kThemeCard;
  const Rect under = bar->ScreenRect();
  engine::Image* card = ui::MakePanel(bar, "themeCard", {kCard.x - under.x, kCard.y - under.y, kCard.w, kCard.h},
                                      UiArt("panel"));
  card->sliceBorder = ArtCatalog::Get().NinePatch(UiArt("panel")) * 0.5f;
  card->raycastTarget = false;
  LookOverlay::Mark(card->gameObject(), LookOverlay::Kind::Card);
  engine::Text* title = ui::MakeText(card->gameObject(), "themeTitle", {10, 8, kCard.w - 20, 30}, data.title, 18,
                                     {0.91f, 0.36f, 0.58f, 1}, true);
  title->richText = false;
  title->minFontSize = 12;
  engine::Text* words = ui::MakeText(card->gameObject(), "themeWords", {10, 40, kCard.w - 20, kCard.h - 50}, data.look,
                                     16, ui::palette::kInk, true);
  words->richText = false;
  words->minFontSize = 12;
  return card->gameObject();
}

void MakeCloseButton(GameObject* panel, GameManager& gm, GameObject* categories) {
  engine::Ref<GameManager> self(&gm);
  engine::Ref<GameObject> list(categories);
  ui::MakeButton(panel, "GotoCatogries" + categories->name(), {38, 3, 30, 30}, UiArt("buttonClose"), "", [self, list] {
    if (GameManager* g = self.Get()) g->GotoCatogries(list.Get());
  });
}

void BuildTopBar(GameObject* canvas, GameManager& gm) {
  GameObject* hud = ui::MakeNode(canvas, "mainControlsPanel", {0, 0, 540, 100});
  gm.mainControlsPanel = hud;
  ui::MakeButton(hud, "BackButton", {8, 8, 84, 84}, UiArt("buttonBack"), "", Call(gm, &GameManager::BackButton));
  // Why: 138 wide is what the largest balance needs at the smallest readable size; the
  // settings drawer starts at x 240.
  engine::Image* badge = ui::MakePanel(hud, "CoinBadge", {100, 26, 138, 48}, UiArt("toast"));
  badge->sliceBorder = ArtCatalog::Get().NinePatch(UiArt("toast")) * 0.5f;
  ui::MakeImage(badge->gameObject(), "Coin", {6, 6, 36, 36}, UiArt("coin"))->preserveAspect = true;
  engine::Text* coins = ui::MakeText(badge->gameObject(), "coinText", {44, 0, 86, 48}, "0", 24, ui::palette::kInk,
                                     true);
  coins->minFontSize = ui::kSmallestReadableFont;
  coins->gameObject()->AddComponent<CoinLabel>();
  screensui::BuildSettingsDrawer(hud);  // the settings drawer at x 240..304 of this bar
}

engine::Button* BuildFinishControl(GameObject* canvas, GameManager& gm) {
  GameObject* finalize = ui::MakeNode(canvas, "finalizePanel", {404, 14, 132, 72});
  gm.finalizePanel = finalize;
  engine::Ref<GameManager> self(&gm);
  // Why: the result screen is framed for the whole figure, so finishing from makeup mode
  // first turns the camera back to the dress-up framing.
  engine::Button* done = ui::MakeButton(
      finalize, "CompleteGame", {0, 0, 132, 72}, UiArt("buttonMint"), "Done!",
      [self] {
        if (GameManager* g = self.Get()) {
          g->DressupCamera();
          g->CompleteGame();
        }
      },
      30);
  done->GetComponent<engine::Image>()->sliceBorder = ArtCatalog::Get().NinePatch(UiArt("buttonMint")) * 0.6f;
  return done;
}

GameObject* BuildMatchUi(const MatchSceneData& data, GameManager& gm) {
  GameObject* canvas = ui::MakeCanvas("Canvas");
  gm.buttonTemplate = MakeItemButtonTemplate(canvas, {0, 0, kCell, kCell}, "ItemButton");
  // Why: an open buy card stays above the theme's card at the foot of the left column.
  if (GameObject* card = gm.buttonTemplate->Find("buyPanel"))
    if (auto* follow = card->GetComponent<BuyCard>()) follow->bottom = kThemeCard.y - 4;
  gm.eyeballCustomButtonIcons = MakeIconSet("eyeballCustomButtonIcons", data.Category("eyeballs"), true);
  gm.braceletsCustomButtonIcons = MakeIconSet("braceletsCustomButtonIcons", data.Category("bracelets"), false);

  BuildTopBar(canvas, gm);

  GameObject* dressup = BuildMode(canvas, gm, data, "dressupPanel", "dressupCategories", kDressupPanels,
                                  std::size(kDressupPanels));
  gm.dressupPanel = dressup;
  gm.dressupCategories = dressup->Find("dressupCategories");
  gm.gotoMakeupButton = ui::MakeButton(dressup, "gotoMakeupButton", {312, 8, 84, 84}, UiArt("buttonMakeup"), "",
                                       Call(gm, &GameManager::GotoMakeup))
                            ->gameObject();

  GameObject* makeup = BuildMode(canvas, gm, data, "makeupPanel", "makeupCategories", kMakeupPanels,
                                 std::size(kMakeupPanels));
  gm.makeupPanel = makeup;
  gm.makeupCategories = makeup->Find("makeupCategories");
  gm.gotoDressupButton = ui::MakeButton(makeup, "gotoDressupButton", {312, 8, 84, 84}, UiArt("buttonDressup"), "",
                                        Call(gm, &GameManager::GotoDressup))
                             ->gameObject();
  gm.makeupCategories->SetActive(false);
  gm.gotoDressupButton->SetActive(false);

  BuildFinishControl(canvas, gm);
  return canvas;
}

}  // namespace game::matchscene
