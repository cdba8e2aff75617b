// "Menu" and "TutorialMenu": the menu canvas with its panels, wired to MainMenuManager.
#include <fstream>
#include <sstream>

#include "engine/content.h"
#include "engine/log.h"
#include "game/core/menu_art.h"
#include "game/core/player_name.h"
#include "game/core/ui_kit.h"
#include "game/menu/main_menu_manager.h"
#include "game/menu/menu_scene_parts.h"
#include "game/scenes/scene_builders.h"

namespace game {
using engine::GameObject;

namespace menuscene {

std::vector<Theme> Themes() {
  return {
      {"City", "Street chic", MenuArt::Path("themes.City.card", "art/themes/city.png"), {0.62f, 0.74f, 0.96f, 1}},
      {"Indian",
       "Festive colours",
       MenuArt::Path("themes.Indian.card", "art/themes/indian.png"),
       {1.0f, 0.72f, 0.42f, 1}},
      {"Beach", "Sun and sand", MenuArt::Path("themes.Beach.card", "art/themes/beach.png"), {0.55f, 0.88f, 0.90f, 1}},
      {"Party", "Night glam", MenuArt::Path("themes.Party.card", "art/themes/party.png"), {0.90f, 0.56f, 0.92f, 1}},
  };
}

std::vector<std::string> Avatars() {
  std::vector<std::string> fallback;
  for (int i = 0; i < 8; ++i) fallback.push_back("art/avatars/avatar_0" + std::to_string(i) + ".png");
  std::vector<std::string> list = MenuArt::List("avatars", fallback);
  // Why: the login panel offers at least eight looks even while pictures are missing.
  while (list.size() < 8) list.push_back("");
  return list;
}

engine::Color AvatarTint(int index) {
  static constexpr engine::Color kTints[] = {
      {0.98f, 0.62f, 0.78f, 1}, {0.78f, 0.66f, 0.96f, 1}, {0.62f, 0.90f, 0.82f, 1}, {1.0f, 0.80f, 0.66f, 1},
      {0.66f, 0.80f, 1.0f, 1},  {1.0f, 0.90f, 0.55f, 1},  {0.90f, 0.70f, 0.60f, 1}, {0.70f, 0.92f, 0.60f, 1}};
  return kTints[(index % 8 + 8) % 8];
}

engine::Button* ArtButton(GameObject* parent, const std::string& name, engine::Rect r, const std::string& artKey,
                          const std::string& label, std::function<void()> onClick, int fontSize) {
  std::string picture = MenuArt::Path(artKey);
  engine::Button* b = ui::MakeButton(parent, name, r, picture, label, std::move(onClick), fontSize);
  if (auto* img = b->GetComponent<engine::Image>()) img->sliceBorder = MenuArt::Slice(picture);
  if (GameObject* caption = b->gameObject()->Find("Label"))
    if (auto* t = caption->GetComponent<engine::Text>()) t->color = ui::palette::kWhite;
  return b;
}

engine::Image* ArtPanel(GameObject* parent, const std::string& name, engine::Rect r, const std::string& artKey) {
  std::string picture = MenuArt::Path(artKey, "art/ui/panel.png");
  engine::Image* img = ui::MakePanel(parent, name, r, picture);
  img->sliceBorder = picture.empty() ? 0 : MenuArt::Slice(picture);
  return img;
}

}  // namespace menuscene

namespace {
// The names list, or "" when it cannot be used (the controller then falls back to its name).
std::string ReadNamesList() {
  const auto path = engine::ContentPath("menu/names.txt");
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";  // the controller logs once and falls back when it needs a name
  std::stringstream ss;
  ss << in.rdbuf();
  if (IsValidUtf8(ss.str())) return ss.str();
  engine::Log("Names list " + path.string() + " is not UTF-8 text; opponents get the fallback name");
  return "";
}
}  // namespace

void BuildMenuScene(bool tutorial) {
  GameObject* canvas = ui::MakeCanvas("Canvas");
  ui::MakeImage(canvas, "Background", {0, 0, 540, 960}, MenuArt::Path("ui.menuBackground", "art/ui/menu_bg.png"),
                {0.99f, 0.88f, 0.94f, 1});

  auto* m = GameObject::Create("MainMenuManager")->AddComponent<MainMenuManager>();
  m->namesText = ReadNamesList();

  // Drawing order: the main panel, then the panels that open over it; the exit panel last,
  // since the back key can open it over any of them.
  menuscene::BuildMainPanel(canvas, m, tutorial);
  menuscene::BuildSelectModePanel(canvas, m);
  menuscene::BuildLoginPanel(canvas, m);
  menuscene::BuildMatchMakingPanel(canvas, m);
  menuscene::BuildVersusPanel(canvas, m);
  menuscene::BuildSmallPanels(canvas, m);
}

}  // namespace game
