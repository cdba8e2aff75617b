// The playing controls of the first-run match. Same layout as a match (top controls, the
// category bar on the left, the content list on the right, the character in between) but
// with only the categories the tutorial teaches or offers: dresses, hair, shoes and bags in
// dress-up; lipsticks and eyebrows in makeup. The item buttons are the scene's own, bound to
// TutorialManager's picks; the makeup tools are the match's.
#include "engine/render/sprite_renderer.h"
#include "game/audio/audio_manager.h"
#include "game/core/art_catalog.h"
#include "game/core/ui_kit.h"
#include "game/scenes/match_scene_parts.h"
#include "game/scenes/tutorial_party_scene_parts.h"

namespace game::tutorialscene {
using engine::GameObject;
using engine::Rect;

namespace {
std::string UiArt(const std::string& key) { return ArtCatalog::Get().Path("ui", key); }

constexpr float kCell = 80;
constexpr float kTallCell = 116;
constexpr float kTab = 68, kTabGap = 14;

GameManager::ItemList ChildrenOf(const GameManager::ObjRef& container) {
  GameManager::ItemList list;
  if (GameObject* c = container.Get())
    for (int i = 0; i < c->childCount(); ++i) list.push_back(c->GetChild(i));
  return list;
}

// A call into the live controller (or tutorial manager) with an item index.
template <class T>
std::function<void()> Pick(T& target, void (T::*op)(int), int index) {
  engine::Ref<T> self(&target);
  return [self, op, index] {
    if (T* t = self.Get()) (t->*op)(index);
  };
}

// One item button: a framed thumbnail of the item's picture, named after its operation.
engine::Button* MakeItemButton(GameObject* list, const std::string& name, GameObject* item, engine::Vec2 cell) {
  const std::string frame = UiArt("panel");
  engine::Button* b = ui::MakeButton(list, name, {0, 0, cell.x, cell.y}, frame, "", nullptr);
  if (auto* img = b->GetComponent<engine::Image>()) img->sliceBorder = ArtCatalog::Get().NinePatch(frame) * 0.4f;
  const auto* r = item ? item->GetComponent<engine::SpriteRenderer>() : nullptr;
  engine::Image* picture = ui::MakeImage(b->gameObject(), "contentImage", {7, 7, cell.x - 14, cell.y - 14}, "");
  if (r) picture->sprite = r->sprite;
  picture->preserveAspect = true;
  return b;
}

// The buttons of one category: each calls the tutorial's pick (or, for shoes, which the
// tutorial manager does not switch, the controller's) and then the controller's pick of the
// same category, which plays the sound and effect and marks the category as worn.
std::vector<engine::Button*> MakeItemButtons(GameObject* list, const std::string& prefix,
                                             const GameManager::ItemList& items, GameManager& gm,
                                             void (GameManager::*gmPick)(int), TutorialManager* tm,
                                             void (TutorialManager::*tmPick)(int)) {
  std::vector<engine::Button*> buttons;
  // Why: dresses and hairstyles are tall pictures; taller cells show them larger.
  const bool tall = gmPick == &GameManager::PickDress || gmPick == &GameManager::PickHair;
  const engine::Vec2 cell{kCell, tall ? kTallCell : kCell};
  if (auto* layout = list->GetComponent<engine::LayoutGroup>()) layout->cellSize = cell;
  for (size_t i = 0; i < items.size(); ++i) {
    const int index = static_cast<int>(i);
    engine::Button* b = MakeItemButton(list, prefix + std::to_string(i), items[i].Get(), cell);
    if (tm && tmPick) b->onClick.AddListener(Pick(*tm, tmPick, index));
    b->onClick.AddListener(Pick(gm, gmPick, index));
    buttons.push_back(b);
  }
  return buttons;
}

struct Category {
  const char* key;
  const char* listName;
  GameManager::ObjRef GameManager::*content;
};

// A mode's panel: its content panels (lists returned in order) and its category bar.
GameObject* BuildMode(GameObject* canvas, GameManager& gm, const char* name, const char* barName,
                      const std::vector<Category>& categories, std::vector<GameObject*>& lists,
                      std::vector<engine::Button*>& tabs) {
  GameObject* mode = ui::MakeNode(canvas, name, {0, 0, 540, 960});
  std::vector<GameObject*> contents;
  for (const Category& c : categories) {
    lists.push_back(matchscene::MakeContentPanel(mode, std::string(c.key) + "Content", c.listName, gm.*c.content));
    matchscene::MarkChosenEntries(lists.back(), gm, c.key);
    contents.push_back((gm.*c.content).Get());
  }
  const size_t n = categories.size();
  const Rect barRect{4, 108, kTab + 16, n * kTab + (n + 1) * kTabGap};
  engine::Image* bar = ui::MakePanel(mode, barName, barRect, UiArt("panel"));
  bar->sliceBorder = ArtCatalog::Get().NinePatch(UiArt("panel")) * 0.5f;
  for (size_t i = 0; i < n; ++i) {
    tabs.push_back(matchscene::MakeCategoryTab(bar->gameObject(), gm, categories[i].key, contents[i],
                                               {8, kTabGap + i * (kTab + kTabGap), kTab, kTab}));
    matchscene::MakeCloseButton(contents[i], gm, bar->gameObject());
  }
  return mode;
}
}  // namespace

TutorialManager* MakeTutorialManager(GameManager& gm) {
  auto* tm = GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
  tm->dresses = ChildrenOf(gm.dresses);
  tm->hair = ChildrenOf(gm.hair);
  tm->bag = ChildrenOf(gm.bags);
  // Why: set-up builds no item lists while the first match is unscored, and the scene's
  // buttons also call the controller's picks of these categories, so it supplies them.
  gm.dressesArray = tm->dresses;
  gm.hairArray = tm->hair;
  gm.bagsArray = tm->bag;
  gm.shoesArray = ChildrenOf(gm.shoes);
  return tm;
}

namespace {
// Dresses, hair, shoes and bags: their tabs, lists and item buttons, and the makeup button.
void BuildDressupMode(GameObject* canvas, const MatchSceneData& data, GameManager& gm, TutorialManager& tm,
                      Controls& c) {
  std::vector<GameObject*> lists;
  std::vector<engine::Button*> tabs;
  GameObject* dressup = BuildMode(canvas, gm, "dressupPanel", "dressupCategories",
                                  {{"dresses", "dressButtons", &GameManager::dressesContent},
                                   {"hair", "hairButtons", &GameManager::hairContent},
                                   {"shoes", "shoeButtons", &GameManager::shoesContent},
                                   {"bags", "bagButtons", &GameManager::bagsContent}},
                                  lists, tabs);
  gm.dressupPanel = dressup;
  gm.dressupCategories = c.dressupCategories = dressup->Find("dressupCategories");
  matchscene::MakeThemeCard(c.dressupCategories, data);
  c.dressesTab = tabs[0];
  c.hairTab = tabs[1];
  c.shoesTab = tabs[2];
  c.bagsTab = tabs[3];
  c.dressesContent = gm.dressesContent.Get();
  c.hairContent = gm.hairContent.Get();
  c.shoesContent = gm.shoesContent.Get();
  c.bagsContent = gm.bagsContent.Get();
  c.dressButtons = MakeItemButtons(lists[0], "PickDress", tm.dresses, gm, &GameManager::PickDress, &tm,
                                   &TutorialManager::PickDress);
  c.hairButtons = MakeItemButtons(lists[1], "PickHair", tm.hair, gm, &GameManager::PickHair, &tm,
                                  &TutorialManager::PickHair);
  c.shoeButtons = MakeItemButtons(lists[2], "PickShoes", gm.shoesArray, gm, &GameManager::PickShoes, nullptr, nullptr);
  c.bagButtons = MakeItemButtons(lists[3], "PickBag", tm.bag, gm, &GameManager::PickBags, &tm,
                                 &TutorialManager::PickBag);
  c.gotoMakeup = ui::MakeButton(dressup, "gotoMakeupButton", {312, 8, 84, 84}, UiArt("buttonMakeup"), "",
                                matchscene::Call(gm, &GameManager::GotoMakeup));
  gm.gotoMakeupButton = c.gotoMakeup->gameObject();
}

// Lipsticks and eyebrows: their tabs and tools, and the dress-up button; hidden at first.
void BuildMakeupMode(GameObject* canvas, const MatchSceneData& data, GameManager& gm, Controls& c) {
  std::vector<GameObject*> lists;
  std::vector<engine::Button*> tabs;
  GameObject* glow = matchscene::MakeTipGlow(canvas);  // before the panel: under the tools
  GameObject* makeup = BuildMode(canvas, gm, "makeupPanel", "makeupCategories",
                                 {{"lipsticks", "lipsticksTools", &GameManager::lipsticksContent},
                                  {"eyebrows", "eyebrowsTools", &GameManager::eyebrowsContent}},
                                 lists, tabs);
  gm.makeupPanel = makeup;
  gm.makeupCategories = c.makeupCategories = makeup->Find("makeupCategories");
  c.lipsticksTab = tabs[0];
  c.eyebrowsTab = tabs[1];
  c.lipsticksContent = gm.lipsticksContent.Get();
  c.eyebrowsContent = gm.eyebrowsContent.Get();
  matchscene::MakeMakeupTools(lists[0], data.Category("lipsticks"), glow);
  matchscene::MakeMakeupTools(lists[1], data.Category("eyebrows"), glow);
  for (int i = 0; i < lists[0]->childCount(); ++i) c.lipstickTools.push_back(lists[0]->GetChild(i));
  for (int i = 0; i < lists[1]->childCount(); ++i) c.eyebrowTools.push_back(lists[1]->GetChild(i));
  c.gotoDressup = ui::MakeButton(makeup, "gotoDressupButton", {312, 8, 84, 84}, UiArt("buttonDressup"), "",
                                 matchscene::Call(gm, &GameManager::GotoDressup));
  gm.gotoDressupButton = c.gotoDressup->gameObject();
  c.makeupCategories->SetActive(false);
  gm.gotoDressupButton->SetActive(false);
}
}  // namespace

Controls BuildControls(const MatchSceneData& data, GameManager& gm, TutorialManager& tm) {
  Controls c;
  GameObject* canvas = ui::MakeCanvas("Canvas");
  c.canvas = canvas;
  matchscene::BuildTopBar(canvas, gm);
  BuildDressupMode(canvas, data, gm, tm, c);
  BuildMakeupMode(canvas, data, gm, c);
  c.complete = matchscene::BuildFinishControl(canvas, gm);
  return c;
}

}  // namespace game::tutorialscene
