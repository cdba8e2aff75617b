#pragma once
// The pieces the menu scene builder assembles (src/game/scenes/menu_scene*.cpp). Each
// builds one panel under the menu canvas and wires it to the controller `m`.
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/menu/main_menu_manager.h"

namespace game::menuscene {

// One dressing theme as the menu shows it, in "SelectedMode" order.
struct Theme {
  const char* caption;   // "City", "Indian", "Beach", "Party"
  std::string picture;   // card picture ("" draws a plain colour)
  engine::Color tint;    // colour of the card when there is no picture
};
std::vector<Theme> Themes();
// The avatar pictures, in "PlayerAvatar" order (at least 8 slots; "" draws a plain colour).
std::vector<std::string> Avatars();
// A plain colour per avatar slot, for slots without a picture.
engine::Color AvatarTint(int index);

void BuildMainPanel(engine::GameObject* canvas, MainMenuManager* m, bool tutorial);
void BuildSelectModePanel(engine::GameObject* canvas, MainMenuManager* m);
void BuildLoginPanel(engine::GameObject* canvas, MainMenuManager* m);
void BuildMatchMakingPanel(engine::GameObject* canvas, MainMenuManager* m);
void BuildVersusPanel(engine::GameObject* canvas, MainMenuManager* m);
void BuildSmallPanels(engine::GameObject* canvas, MainMenuManager* m);  // settings, gallery, loading, exit

}  // namespace game::menuscene
