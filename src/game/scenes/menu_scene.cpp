// "Menu" and "TutorialMenu": the menu canvas with its panels, wired to MainMenuManager.
#include <fstream>
#include <sstream>

#include "engine/content.h"
#include "engine/log.h"
#include "game/menu/main_menu_manager.h"
#include "game/menu/menu_art.h"
#include "game/menu/menu_scene_parts.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_kit.h"

namespace game {
using engine::GameObject;

namespace menuscene {

std::vector<Theme> Themes() {
  return {
      {"City", MenuArt::Path("themes.City.card", "art/themes/city_card.png"), {0.62f, 0.74f, 0.96f, 1}},
      {"Indian", MenuArt::Path("themes.Indian.card", "art/themes/indian_card.png"), {1.0f, 0.72f, 0.42f, 1}},
      {"Beach", MenuArt::Path("themes.Beach.card", "art/themes/beach_card.png"), {0.55f, 0.88f, 0.90f, 1}},
      {"Party", MenuArt::Path("themes.Party.card", "art/themes/party_card.png"), {0.90f, 0.56f, 0.92f, 1}},
  };
}

std::vector<std::string> Avatars() {
  std::vector<std::string> fallback;
  for (int i = 0; i < 10; ++i) fallback.push_back("art/avatars/avatar_" + std::to_string(i) + ".png");
  std::vector<std::string> list = MenuArt::List("avatars", fallback);
  // Why: the login panel offers at least eight looks even while pictures are missing.
  while (list.size() < 8) list.push_back("");
  return list;
}

engine::Color AvatarTint(int index) {
  static constexpr engine::Color kTints[] = {
      {0.98f, 0.62f, 0.78f, 1}, {0.78f, 0.66f, 0.96f, 1}, {0.62f, 0.90f, 0.82f, 1},
      {1.0f, 0.80f, 0.66f, 1},  {0.66f, 0.80f, 1.0f, 1},  {1.0f, 0.90f, 0.55f, 1},
      {0.90f, 0.70f, 0.60f, 1}, {0.70f, 0.92f, 0.60f, 1}, {0.95f, 0.60f, 0.60f, 1},
      {0.70f, 0.70f, 0.85f, 1}};
  return kTints[(index % 10 + 10) % 10];
}

}  // namespace menuscene

namespace {
std::string ReadNamesList() {
  std::ifstream in(engine::ContentPath("menu/names.txt"), std::ios::binary);
  if (!in) return "";  // the controller logs once and falls back when it needs a name
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

void BuildMenuScene(bool tutorial) {
  CreatePersistentManagers();
  GameObject* canvas = ui::MakeCanvas("Canvas");
  ui::MakeImage(canvas, "Background", {0, 0, 540, 960}, MenuArt::Path("ui.menu_background", "art/ui/menu_bg.png"),
                {0.99f, 0.88f, 0.94f, 1});

  auto* m = GameObject::Create("MainMenuManager")->AddComponent<MainMenuManager>();
  m->namesText = ReadNamesList();

  menuscene::BuildMainPanel(canvas, m, tutorial);
  menuscene::BuildSelectModePanel(canvas, m);
  menuscene::BuildLoginPanel(canvas, m);
  menuscene::BuildMatchMakingPanel(canvas, m);
  menuscene::BuildVersusPanel(canvas, m);
  menuscene::BuildSmallPanels(canvas, m);
}

}  // namespace game
